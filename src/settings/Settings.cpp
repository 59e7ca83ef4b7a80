/*
 * Translates between the program's settings records and the stored values, with sections, names
 * and defaults taken from the layout's rows. Tables pair a layout id with a record member, and
 * small helpers walk them, so reading and writing a record use the same list. Apart from
 * designFonts(), which only consults the layout, the public methods open a store of their own on
 * path_ for one call. Those that write end with close() after their last value.
 */
#include "settings/Settings.h"

#include "settings/SettingsLayout.h"

#include <limits>
#include <utility>

namespace vorsetta {

namespace {

// Which member of a record a value of the layout fills.
template <class Record, class Value> struct Field {
    // The row behind this id supplies the section, the name and the default.
    Setting Id;
    Value Record::*Member;
};

// In the order in which close writes them.
constexpr std::array<Field<WindowPlacement, int>, 5> kPlacementFields{{
    {Setting::Left, &WindowPlacement::Left},
    {Setting::Top, &WindowPlacement::Top},
    {Setting::Width, &WindowPlacement::Width},
    {Setting::Height, &WindowPlacement::Height},
    {Setting::TWidth, &WindowPlacement::TWidth},
}};

// In the order in which Options OK writes them.
constexpr std::array<Field<OptionFlags, bool>, 8> kOptionFields{{
    {Setting::IncludeTMP, &OptionFlags::IncludeTMP},
    {Setting::IncludeTEMP, &OptionFlags::IncludeTEMP},
    {Setting::IncludeTilde, &OptionFlags::IncludeTilde},
    {Setting::NetworkLink, &OptionFlags::NetworkLink},
    {Setting::RemovableLink, &OptionFlags::RemovableLink},
    {Setting::RewriteDates, &OptionFlags::RewriteDates},
    {Setting::ShowHints, &OptionFlags::ShowHints},
    {Setting::OldStyleList, &OptionFlags::OldStyleList},
}};

// In the order in which the hunt-phase dialog's OK writes them.
constexpr std::array<Field<PhaseFlags, bool>, 10> kPhaseFields{{
    {Setting::PHTemporary, &PhaseFlags::PHTemporary},
    {Setting::PHSameName, &PhaseFlags::PHSameName},
    {Setting::PHZeroSize, &PhaseFlags::PHZeroSize},
    {Setting::PHLinks, &PhaseFlags::PHLinks},
    {Setting::PHDupes, &PhaseFlags::PHDupes},
    {Setting::PHOldest, &PhaseFlags::PHOldest},
    {Setting::PHGreatest, &PhaseFlags::PHGreatest},
    {Setting::PHCRC, &PhaseFlags::PHCRC},
    {Setting::PHStupid, &PhaseFlags::PHStupid},
    {Setting::PHSizeName, &PhaseFlags::PHSizeName},
}};

// Name and size of "Font-1" to "Font-4".
constexpr std::array<std::pair<Setting, Setting>, 4> kFontFields{{
    {Setting::Font1Name, Setting::Font1Size},
    {Setting::Font2Name, Setting::Font2Size},
    {Setting::Font3Name, Setting::Font3Size},
    {Setting::Font4Name, Setting::Font4Size},
}};

// Put in front of the stored extensions while the IFT flag reads true; see buildTempExtensions().
constexpr std::array kFirstRunExtensions{"TMP", "BAK", "$$$", "OLD"};

// Runs at compile time. The member pointers already fix the C++ type of a table; this makes sure
// that the layout gives its rows the matching kind.
template <class Fields> constexpr bool allOfKind(const Fields& fields, SettingKind kind) {
    for (const auto& field : fields) {
        if (settingRow(field.Id).Kind != kind)
            return false;
    }
    return true;
}
// Changing a row's kind in the layout without its table here stops the build instead of misreading
// a value.
static_assert(allOfKind(kPlacementFields, SettingKind::Integer));
static_assert(allOfKind(kOptionFields, SettingKind::Flag));
static_assert(allOfKind(kPhaseFields, SettingKind::Flag));

// The division comes first and drops its remainder, so the order matters: a width of 1920 gives
// 1920 / 9 = 213 and then 213 * 7 = 1491, where multiplying first would give 1493.
[[nodiscard]] std::int64_t screenDefault(const SettingRow& row, ScreenSize screen) {
    switch (row.From) {
    case DefaultFrom::ScreenWidthDiv9:
        return screen.Width / 9;
    case DefaultFrom::ScreenHeightDiv7:
        return screen.Height / 7;
    case DefaultFrom::ScreenWidthDiv9Times7:
        return screen.Width / 9 * 7;
    case DefaultFrom::ScreenHeightDiv7Times5:
        return screen.Height / 7 * 5;
    // Neither case depends on the screen, so both end at the row's number. For fonts,
    // readFontGroups() passes the current font as the fallback instead.
    case DefaultFrom::Table:
    case DefaultFrom::CurrentFont:
        break;
    }
    return row.Number;
}

[[nodiscard]] bool readFlag(const SettingsStore& store, Setting id) {
    const SettingRow& row = settingRow(id);
    // The layout keeps a flag's default as a number; anything but 0 means true.
    return store.readFlag(row.Section, row.Name, row.Number != 0);
}

void writeFlag(SettingsStore& store, Setting id, bool value) {
    const SettingRow& row = settingRow(id);
    store.writeFlag(row.Section, row.Name, value);
}

// A value the window keeps as an int; a stored number beyond its range counts as one that
// does not parse.
[[nodiscard]] int readInt(const SettingsStore& store, Setting id, int fallback) {
    const SettingRow& row = settingRow(id);
    const std::int64_t value = store.readInteger(row.Section, row.Name, fallback);
    // Checked while the value still has 64 bits; after the cast an oversized number would look
    // like an ordinary int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(value);
}

void writeInteger(SettingsStore& store, Setting id, std::int64_t value) {
    const SettingRow& row = settingRow(id);
    store.writeInteger(row.Section, row.Name, value);
}

// Every field in the table is overwritten, so for a value that is not stored the layout's default
// decides, not the initialiser in the struct. A member left out of the table would keep its
// initialiser and never be stored.
template <class Record> Record readFlags(const SettingsStore& store, const auto& fields) {
    Record record;
    for (const auto& field : fields)
        record.*field.Member = readFlag(store, field.Id);
    return record;
}

template <class Record>
void writeFlags(SettingsStore& store, const auto& fields, const Record& record) {
    for (const auto& field : fields)
        writeFlag(store, field.Id, record.*field.Member);
}

// Name and size fall back separately: a group with only a stored size keeps the current font's
// name.
[[nodiscard]] FontGroups readFontGroups(const SettingsStore& store, const FontGroups& current) {
    FontGroups fonts;
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        const SettingRow& name = settingRow(kFontFields[i].first);
        fonts[i].Name = store.readString(name.Section, name.Name, current[i].Name);
        fonts[i].Size = readInt(store, kFontFields[i].second, current[i].Size);
    }
    return fonts;
}

// Numbers start at 1 here, while treeWidthName() counts columns from 0. The reading and writing
// loops must keep to the same base.
[[nodiscard]] std::string extensionName(std::size_t number) {
    return std::string(settingRow(Setting::Extension).Name) + std::to_string(number);
}

[[nodiscard]] std::string treeWidthName(std::size_t column) {
    return std::string(settingRow(Setting::TreeColumnWidth).Name) + std::to_string(column);
}

[[nodiscard]] std::vector<std::string> buildTempExtensions(const SettingsStore& store, bool ift) {
    std::vector<std::string> extensions;
    // Stored extensions are added to these, not put in their place: with the flag set and a count
    // of 2 the list has 4 + 2 = 6 entries.
    if (ift)
        extensions.assign(kFirstRunExtensions.begin(), kFirstRunExtensions.end());
    const SettingRow& count = settingRow(Setting::Count);
    const std::int64_t stored = store.readInteger(count.Section, count.Name, count.Number);
    // The sign is tested before the cast, as -1 would become a huge unsigned number. The upper
    // bound keeps a count edited by hand from driving a near endless loop.
    const std::size_t wanted =
        stored <= 0 ? 0
                    : std::min(static_cast<std::size_t>(stored), Settings::kMaxStoredExtensions);
    const SettingRow& extension = settingRow(Setting::Extension);
    // A number with no stored entry still adds the layout's text, so the stored part has exactly
    // as many entries as wanted, and repeated names are kept.
    for (std::size_t i = 1; i <= wanted; ++i)
        extensions.push_back(store.readString(extension.Section, extensionName(i), extension.Text));
    return extensions;
}

} // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {}

// Gives the layout's own fonts, whatever the user has stored. readFonts() is the one that takes
// stored values into account.
FontGroups Settings::designFonts() {
    FontGroups fonts;
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        fonts[i].Name = settingRow(kFontFields[i].first).Text;
        fonts[i].Size = static_cast<int>(settingRow(kFontFields[i].second).Number);
    }
    return fonts;
}

// The order of two steps counts: IFT is read first because buildTempExtensions() needs it at the
// end. Missing placement values are worked out from the screen, missing fonts from the current
// ones.
StartupSettings Settings::readStartup(ScreenSize screen, const FontGroups& current) const {
    const SettingsStore store(path_);
    StartupSettings settings;
    settings.IFT = readFlag(store, Setting::IFT);
    for (const auto& field : kPlacementFields) {
        const auto fallback = static_cast<int>(screenDefault(settingRow(field.Id), screen));
        settings.Placement.*field.Member = readInt(store, field.Id, fallback);
    }
    settings.Fonts = readFontGroups(store, current);
    settings.Options = readFlags<OptionFlags>(store, kOptionFields);
    settings.TempExtensions = buildTempExtensions(store, settings.IFT);
    return settings;
}

// Returns the new running total, or nothing when no bytes were rescued, in which case the stored
// total is not touched.
std::optional<std::int64_t> Settings::writeClose(const WindowPlacement& placement,
                                                 std::uint64_t rescuedBytes) const {
    SettingsStore store(path_);
    for (const auto& field : kPlacementFields)
        writeInteger(store, field.Id, placement.*field.Member);
    // Clears the flag after the first completed close, so the next readStartup() no longer adds
    // the first-run extensions.
    writeFlag(store, Setting::IFT, false);
    std::optional<std::int64_t> total;
    if (rescuedBytes > 0) {
        const SettingRow& row = settingRow(Setting::Rescued);
        const std::int64_t stored = store.readInteger(row.Section, row.Name, row.Number);
        // The total is kept in units of 1024 bytes and the remainder is dropped: 3000 bytes add 2,
        // and 1000 bytes add 0. After the division the number is below 2 to the power of 54, so
        // the cast cannot turn it negative.
        const auto added = static_cast<std::int64_t>(rescuedBytes / 1024);
        // A hand-edited total near the top of the range stops there instead of wrapping.
        total = stored > std::numeric_limits<std::int64_t>::max() - added
                    ? std::numeric_limits<std::int64_t>::max()
                    : stored + added;
        writeInteger(store, Setting::Rescued, *total);
    }
    store.close();
    return total;
}

// Fonts, flags and extensions go through one store and share a single close().
void Settings::writeOptions(const FontGroups& fonts, const OptionFlags& options,
                            const std::vector<std::string>& extensions) const {
    SettingsStore store(path_);
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        const SettingRow& name = settingRow(kFontFields[i].first);
        store.writeString(name.Section, name.Name, fonts[i].Name);
        writeInteger(store, kFontFields[i].second, fonts[i].Size);
    }
    writeFlags(store, kOptionFields, options);
    // The count is what limits reading: when the list gets shorter, entries with higher numbers
    // may remain stored, but buildTempExtensions() does not ask for them.
    writeInteger(store, Setting::Count, static_cast<std::int64_t>(extensions.size()));
    const SettingRow& extension = settingRow(Setting::Extension);
    for (std::size_t i = 0; i < extensions.size(); ++i)
        store.writeString(extension.Section, extensionName(i + 1), extensions[i]);
    store.close();
}

FontGroups Settings::readFonts(const FontGroups& current) const {
    return readFontGroups(SettingsStore(path_), current);
}

PhaseFlags Settings::readPhaseFlags() const {
    return readFlags<PhaseFlags>(SettingsStore(path_), kPhaseFields);
}

// Stores every flag in the table, including those still at their defaults, so a later change of a
// default does not alter a choice saved here.
void Settings::writePhaseFlags(const PhaseFlags& phases) const {
    SettingsStore store(path_);
    writeFlags(store, kPhaseFields, phases);
    store.close();
}

// Values that make no sense are replaced one at a time, so one bad width does not cost the user
// the others.
TreeColumnSettings Settings::readTreeColumns() const {
    const SettingsStore store(path_);
    TreeColumnSettings columns;
    // A sort column must be an index into Widths; a negative one, or one equal to or above the
    // number of columns, falls back to column 0.
    const int sortColumn = readInt(store, Setting::TreeSortColumn, 0);
    columns.SortColumn =
        sortColumn >= 0 && sortColumn < static_cast<int>(columns.Widths.size()) ? sortColumn : 0;
    columns.SortDescending = readFlag(store, Setting::TreeSortDescending);
    const SettingRow& width = settingRow(Setting::TreeColumnWidth);
    for (std::size_t i = 0; i < columns.Widths.size(); ++i) {
        // Read as 64 bits rather than through readInt(), because the names are numbered and have
        // no layout id of their own.
        const std::int64_t stored =
            store.readInteger(width.Section, treeWidthName(i), width.Number);
        // Zero, negative and too large widths all come out as 0, so the caller has a single value
        // to test for "no usable width".
        columns.Widths[i] =
            stored > 0 && stored <= std::numeric_limits<int>::max() ? static_cast<int>(stored) : 0;
    }
    return columns;
}

// The widths are written as they are, zeros included; readTreeColumns() gives a zero back as 0.
void Settings::writeTreeColumns(const TreeColumnSettings& columns) const {
    SettingsStore store(path_);
    writeInteger(store, Setting::TreeSortColumn, columns.SortColumn);
    writeFlag(store, Setting::TreeSortDescending, columns.SortDescending);
    const SettingRow& width = settingRow(Setting::TreeColumnWidth);
    for (std::size_t i = 0; i < columns.Widths.size(); ++i)
        store.writeInteger(width.Section, treeWidthName(i), columns.Widths[i]);
    store.close();
}

} // namespace vorsetta
