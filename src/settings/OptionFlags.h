#pragma once

namespace vorsetta {

// The options of the "Options" settings section, with their defaults.
struct OptionFlags {
    bool IncludeTMP = true;
    bool IncludeTEMP = true;
    bool IncludeTilde = true;
    bool NetworkLink = false;
    bool RemovableLink = false;
    bool RewriteDates = false;
    bool ShowHints = true;
    bool OldStyleList = false;

    bool operator==(const OptionFlags&) const = default;
};

} // namespace vorsetta
