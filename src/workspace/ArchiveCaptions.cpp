/*
 * Reads an archive folder's index into a hash map once, on construction, and answers later caption
 * lookups from memory alone.
 */
#include "workspace/ArchiveCaptions.h"

#include "model/FilePath.h"
#include "settings/IniFile.h"

namespace vorsetta {

ArchiveCaptions::ArchiveCaptions(const std::string& folder) {
    IniFile index(joinPath(folder, kIndexName), LineEnding::CrLf);
    index.load();
    index.forEachValue(kSection, [this](std::string_view name, const std::string& value) {
        // A repeated name, even in different case, keeps the path met first.
        captions_.try_emplace(std::string(name), value);
    });
}

std::string ArchiveCaptions::captionOf(std::string_view name) const {
    const auto found = captions_.find(name);
    return found != captions_.end() ? found->second : std::string(name);
}

} // namespace vorsetta
