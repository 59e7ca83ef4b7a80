#pragma once

#include "platform/AsciiCase.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace vorsetta {

// The index of an archive folder: for every file archived there, the full path it came
// from, read once when a list of that folder is filled and then looked up by name (as the
// index matches names: the case of A to Z ignored, the first of a name given twice), so a
// folder of many archived files does not search the whole index for every row. A missing or
// unreadable index gives every file its own name as caption.
class ArchiveCaptions {
public:
    static constexpr std::string_view kIndexName = "QvrTrayX.INI";
    static constexpr std::string_view kSection = "QvrTray";

    // Reads `folder` + "/QvrTrayX.INI".
    explicit ArchiveCaptions(const std::string& folder);

    // The path `name` was archived from, or `name` itself when the index does not know it.
    [[nodiscard]] std::string captionOf(std::string_view name) const;

private:
    // The archived-from paths by name, the case of A to Z ignored.
    std::unordered_map<std::string, std::string, FoldedHash, FoldedEqual> captions_;
};

} // namespace vorsetta
