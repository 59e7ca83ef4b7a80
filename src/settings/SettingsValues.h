#pragma once

#include "settings/OptionFlags.h"

#include <array>
#include <string>
#include <vector>

namespace vorsetta {

// The plain records the batches of the settings store read and write (with OptionFlags and
// PhaseFlags of the workspace). The store fills them, with the defaults of the layout for the
// values it does not hold.

struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

// The main window's place and size and the width of the directory tree panel, in pixels.
// A TWidth of 0 is the tree collapsed by the quick-split toggle.
struct WindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TWidth = 0;
};

// A list font as it is stored: the face name and the size in points.
struct StoredFont {
    std::string Name;
    int Size = 0;

    bool operator==(const StoredFont&) const = default;
};

// The four font groups, "Font-1" to "Font-4": the fixed-size list font, the other list font,
// the tab font and the status bar font.
using FontGroups = std::array<StoredFont, 4>;

// The directory tree's columns as the user left them: the column the tree is sorted by
// (see TreeColumn), whether descending, and each column's width (0: the column's own).
struct TreeColumnSettings {
    int SortColumn = 0;
    bool SortDescending = false;
    std::array<int, 5> Widths{};

    bool operator==(const TreeColumnSettings&) const = default;
};

// What start-up reads from the store.
struct StartupSettings {
    bool IFT = false;
    WindowPlacement Placement;
    FontGroups Fonts;
    OptionFlags Options;
    std::vector<std::string> TempExtensions;
};

} // namespace vorsetta
