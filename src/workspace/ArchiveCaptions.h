#pragma once

#include "settings/IniFile.h"

#include <string>
#include <string_view>

namespace vorsetta {

// The index of an archive folder: for every file archived there, the full path it came
// from, read once when a list of that folder is filled. A missing or unreadable index gives
// every file its own name as caption.
class ArchiveCaptions {
public:
    static constexpr std::string_view kIndexName = "QvrTrayX.INI";
    static constexpr std::string_view kSection = "QvrTray";

    // Reads `folder` + "/QvrTrayX.INI".
    explicit ArchiveCaptions(const std::string& folder);

    // The path `name` was archived from, or `name` itself when the index does not know it.
    [[nodiscard]] std::string captionOf(std::string_view name) const;

private:
    IniFile index_;
};

} // namespace vorsetta
