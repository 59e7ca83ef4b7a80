#pragma once

#include "settings/IniFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorsetta {

// The program's settings file, opened for one batch of reads and writes and closed after it,
// with the text encoding of numbers and flags: integers are written in decimal and read in
// decimal or, after "0x" or "0X", in hexadecimal; flags are written as "0" and "1" and read as
// integers that are true when not 0. A value that is missing or does not parse gives the
// caller's default. Writes collect in memory and close() puts them on the disk in one atomic
// replace, so a batch is stored whole or not at all.
class SettingsStore {
public:
    // $VORSETTA_CONFIG when set, else $XDG_CONFIG_HOME/Brennick/Vorsetta.ini, where
    // XDG_CONFIG_HOME defaults to ~/.config.
    [[nodiscard]] static std::string defaultPath();

    // Opens the store and reads the file. A missing or unreadable file reads as empty; the
    // folder and the file appear only with the first write, so a program that only reads
    // leaves no trace in the user's configuration.
    explicit SettingsStore(std::string path = defaultPath());

    [[nodiscard]] const std::string& path() const { return file_.path(); }

    [[nodiscard]] std::string readString(std::string_view section, std::string_view name,
                                         std::string_view fallback) const;
    void writeString(std::string_view section, std::string_view name, std::string_view value);

    [[nodiscard]] std::int64_t readInteger(std::string_view section, std::string_view name,
                                           std::int64_t fallback) const;
    void writeInteger(std::string_view section, std::string_view name, std::int64_t value);

    [[nodiscard]] bool readFlag(std::string_view section, std::string_view name,
                                bool fallback) const;
    void writeFlag(std::string_view section, std::string_view name, bool value);

    // Stores what was written since opening; nothing happens when nothing was. Throws
    // IniWriteError (naming the file and the sections) when the file cannot be replaced; the
    // old file then stays as it was.
    void close();

private:
    IniFile file_;
};

} // namespace vorsetta
