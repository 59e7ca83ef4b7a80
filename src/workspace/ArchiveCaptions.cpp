#include "workspace/ArchiveCaptions.h"

#include "model/FilePath.h"

namespace vorsetta {

ArchiveCaptions::ArchiveCaptions(const std::string& folder)
    : index_(joinPath(folder, kIndexName), LineEnding::CrLf) {
    index_.load();
}

std::string ArchiveCaptions::captionOf(std::string_view name) const {
    return index_.value(kSection, name).value_or(std::string(name));
}

} // namespace vorsetta
