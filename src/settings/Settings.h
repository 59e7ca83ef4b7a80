#pragma once

#include "settings/PhaseFlags.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsValues.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorsetta {

// The batches in which the program reads and writes its settings. Each opens the store,
// reads or writes its values in a fixed order and closes the store again; the store keeps
// nothing in memory between batches. A batch that writes throws IniWriteError when the file
// cannot be replaced, and then nothing of that batch is stored.
class Settings {
public:
    // Start-up reads at most this many stored temporary extensions, so that a hand-edited
    // "Count" of millions cannot fill the memory with "ERROR" entries.
    static constexpr std::size_t kMaxStoredExtensions = 4096;

    explicit Settings(std::string path = SettingsStore::defaultPath());

    [[nodiscard]] const std::string& path() const { return path_; }

    // The fonts of the window as designed, which a first run starts with.
    [[nodiscard]] static FontGroups designFonts();

    // Start-up: "IFT" first, then the window placement (its defaults depend on `screen`), the
    // four fonts (`current`, the fonts the window has now, being their defaults), the option
    // flags, and TempExtensions built from "IFT", "Count" and "EXT-1" ... "EXT-n".
    [[nodiscard]] StartupSettings readStartup(ScreenSize screen, const FontGroups& current) const;

    // Close: writes Left, Top, Width, Height, TWidth, then IFT = false; then, when
    // `rescuedBytes` (freed in this run) is above 0, adds its whole kilobytes to "Rescued" and
    // returns the new total in kilobytes. Returns nothing when nothing was freed.
    std::optional<std::int64_t> writeClose(const WindowPlacement& placement,
                                           std::uint64_t rescuedBytes) const;

    // Options OK: each font's name and size, the eight option flags, "Count" and, when the
    // list is not empty, "EXT-1" ... "EXT-n" in the list's order. Values numbered above the
    // new count stay in the file and are never read.
    void writeOptions(const FontGroups& fonts, const OptionFlags& options,
                      const std::vector<std::string>& extensions) const;

    // Options Cancel: the stored fonts, `current` standing in for those not stored.
    [[nodiscard]] FontGroups readFonts(const FontGroups& current) const;

    // The hunt-phase dialog: its ten flags, read each time it is shown and written by OK.
    [[nodiscard]] PhaseFlags readPhaseFlags() const;
    void writePhaseFlags(const PhaseFlags& phases) const;

    // The directory tree's columns: read at start-up, written at close before the window's
    // placement. A sort column out of range reads as the name column, a negative width as 0.
    [[nodiscard]] TreeColumnSettings readTreeColumns() const;
    void writeTreeColumns(const TreeColumnSettings& columns) const;

private:
    std::string path_;
};

} // namespace vorsetta
