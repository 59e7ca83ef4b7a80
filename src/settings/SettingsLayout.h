#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorsetta {

// Every value of the settings store. The order is that of kSettingsLayout.
enum class Setting : std::uint8_t {
    IFT,
    Left,
    Top,
    Width,
    Height,
    TWidth,
    Rescued,
    Font1Name,
    Font1Size,
    Font2Name,
    Font2Size,
    Font3Name,
    Font3Size,
    Font4Name,
    Font4Size,
    IncludeTMP,
    IncludeTEMP,
    IncludeTilde,
    NetworkLink,
    RemovableLink,
    RewriteDates,
    ShowHints,
    OldStyleList,
    Count,
    Extension,
    PHTemporary,
    PHSameName,
    PHZeroSize,
    PHLinks,
    PHDupes,
    PHOldest,
    PHGreatest,
    PHCRC,
    PHSizeName,
    PHStupid,
    TreeSortColumn,
    TreeSortDescending,
    TreeColumnWidth,
};

enum class SettingKind : std::uint8_t { Flag, Integer, String };

// Where a value's default comes from when the value is missing or does not parse.
enum class DefaultFrom : std::uint8_t {
    Table,                  // the row's Number (flags as 0 or 1, integers) or Text (strings)
    ScreenWidthDiv9,        // screen width div 9
    ScreenHeightDiv7,       // screen height div 7
    ScreenWidthDiv9Times7,  // (screen width div 9) * 7
    ScreenHeightDiv7Times5, // (screen height div 7) * 5
    CurrentFont,            // the font as it is now; Number or Text is the design font
};

// One value: the section it lives in, its name, how it is encoded and its default.
struct SettingRow {
    Setting Id;
    std::string_view Section;
    std::string_view Name; // for Extension and TreeColumnWidth, the prefix of numbered names
    SettingKind Kind;
    DefaultFrom From = DefaultFrom::Table;
    std::int64_t Number = 0;
    std::string_view Text = {};
};

// The whole layout of the store, the one place where its section and value names are spelt.
inline constexpr std::array kSettingsLayout{
    SettingRow{Setting::IFT, "Position", "IFT", SettingKind::Flag, DefaultFrom::Table, 1},
    SettingRow{Setting::Left, "Position", "Left", SettingKind::Integer,
               DefaultFrom::ScreenWidthDiv9},
    SettingRow{Setting::Top, "Position", "Top", SettingKind::Integer,
               DefaultFrom::ScreenHeightDiv7},
    SettingRow{Setting::Width, "Position", "Width", SettingKind::Integer,
               DefaultFrom::ScreenWidthDiv9Times7},
    SettingRow{Setting::Height, "Position", "Height", SettingKind::Integer,
               DefaultFrom::ScreenHeightDiv7Times5},
    SettingRow{Setting::TWidth, "Position", "TWidth", SettingKind::Integer, DefaultFrom::Table,
               150},
    SettingRow{Setting::Rescued, "Stats", "Rescued", SettingKind::Integer, DefaultFrom::Table, 0},
    SettingRow{Setting::Font1Name, "Font-1", "Name", SettingKind::String, DefaultFrom::CurrentFont,
               0, "Courier New"},
    SettingRow{Setting::Font1Size, "Font-1", "Size", SettingKind::Integer, DefaultFrom::CurrentFont,
               9},
    SettingRow{Setting::Font2Name, "Font-2", "Name", SettingKind::String, DefaultFrom::CurrentFont,
               0, "MS Sans Serif"},
    SettingRow{Setting::Font2Size, "Font-2", "Size", SettingKind::Integer, DefaultFrom::CurrentFont,
               8},
    SettingRow{Setting::Font3Name, "Font-3", "Name", SettingKind::String, DefaultFrom::CurrentFont,
               0, "Comic Sans MS"},
    SettingRow{Setting::Font3Size, "Font-3", "Size", SettingKind::Integer, DefaultFrom::CurrentFont,
               8},
    SettingRow{Setting::Font4Name, "Font-4", "Name", SettingKind::String, DefaultFrom::CurrentFont,
               0, "Comic Sans MS"},
    SettingRow{Setting::Font4Size, "Font-4", "Size", SettingKind::Integer, DefaultFrom::CurrentFont,
               8},
    SettingRow{Setting::IncludeTMP, "Options", "IncludeTMP", SettingKind::Flag, DefaultFrom::Table,
               1},
    SettingRow{Setting::IncludeTEMP, "Options", "IncludeTEMP", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::IncludeTilde, "Options", "IncludeTilde", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::NetworkLink, "Options", "NetworkLink", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::RemovableLink, "Options", "RemovableLink", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::RewriteDates, "Options", "RewriteDates", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::ShowHints, "Options", "ShowHints", SettingKind::Flag, DefaultFrom::Table,
               1},
    SettingRow{Setting::OldStyleList, "Options", "OldStyleList", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::Count, "Options", "Count", SettingKind::Integer, DefaultFrom::Table, 0},
    SettingRow{Setting::Extension, "Options", "EXT-", SettingKind::String, DefaultFrom::Table, 0,
               "ERROR"},
    SettingRow{Setting::PHTemporary, "Properties", "PHTemporary", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::PHSameName, "Properties", "PHSameName", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::PHZeroSize, "Properties", "PHZeroSize", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::PHLinks, "Properties", "PHLinks", SettingKind::Flag, DefaultFrom::Table, 1},
    SettingRow{Setting::PHDupes, "Properties", "PHDupes", SettingKind::Flag, DefaultFrom::Table, 1},
    SettingRow{Setting::PHOldest, "Properties", "PHOldest", SettingKind::Flag, DefaultFrom::Table,
               1},
    SettingRow{Setting::PHGreatest, "Properties", "PHGreatest", SettingKind::Flag,
               DefaultFrom::Table, 1},
    SettingRow{Setting::PHCRC, "Properties", "PHCRC", SettingKind::Flag, DefaultFrom::Table, 1},
    SettingRow{Setting::PHSizeName, "Properties", "PHSizeName", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::PHStupid, "Properties", "PHStupid", SettingKind::Flag, DefaultFrom::Table,
               0},
    // The directory tree's columns: the one it is sorted by (0 the name, 1 the size, 2 the
    // share, 3 the file count, 4 the slack), whether largest first, and the widths, numbered
    // by column from 0 ("Width-0" ...); a width of 0 leaves the column at its own width.
    SettingRow{Setting::TreeSortColumn, "Tree", "SortColumn", SettingKind::Integer,
               DefaultFrom::Table, 0},
    SettingRow{Setting::TreeSortDescending, "Tree", "SortDescending", SettingKind::Flag,
               DefaultFrom::Table, 0},
    SettingRow{Setting::TreeColumnWidth, "Tree", "Width-", SettingKind::Integer, DefaultFrom::Table,
               0},
};

[[nodiscard]] constexpr const SettingRow& settingRow(Setting id) {
    return kSettingsLayout[static_cast<std::size_t>(id)];
}

// settingRow looks a row up by its place, so the table must follow the enumeration.
[[nodiscard]] constexpr bool layoutFollowsEnumeration() {
    for (std::size_t i = 0; i < kSettingsLayout.size(); ++i) {
        if (static_cast<std::size_t>(kSettingsLayout[i].Id) != i)
            return false;
    }
    return kSettingsLayout.size() == static_cast<std::size_t>(Setting::TreeColumnWidth) + 1;
}
static_assert(layoutFollowsEnumeration());

} // namespace vorsetta
