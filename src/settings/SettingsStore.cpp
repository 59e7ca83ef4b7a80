/*
 * Translates between the text values an IniFile holds and strings, integers and flags. The
 * constructor loads the file once, reads and writes then work on file_ in memory, and close()
 * saves only if something changed. Flags go through the integer reader, so both share its parsing
 * and its fallback.
 */
#include "settings/SettingsStore.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace vorsetta {

namespace {

[[nodiscard]] std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

[[nodiscard]] std::string homeFolder() {
    std::string home = environment("HOME");
    if (home.empty()) {
        // The directory is copied into home at once, because a later getpwuid call may overwrite
        // the record it points into.
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return home;
}

// The whole text as a decimal integer with an optional minus sign, or as hexadecimal after
// "0x"/"0X"; nothing when it is not such a number or does not fit.
[[nodiscard]] std::optional<std::int64_t> parseInteger(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
        // from_chars would take a sign here; "0x-5" is not a number.
        if (text.starts_with('-'))
            return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // Stopping short of the end rejects trailing text, so "12px" gives nothing rather than 12, and
    // a number too large for 64 signed bits comes back as an error. A bare "0x" is empty by now
    // and fails too. from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are
    // refused.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string SettingsStore::defaultPath() {
    if (std::string chosen = environment("VORSETTA_CONFIG"); !chosen.empty())
        return chosen;
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (config.empty() || config.front() != '/')
        config = homeFolder() + "/.config";
    return config + "/Brennick/Vorsetta.ini";
}

SettingsStore::SettingsStore(std::string path) : file_(std::move(path)) {
    file_.load();
}

std::string SettingsStore::readString(std::string_view section, std::string_view name,
                                      std::string_view fallback) const {
    return file_.value(section, name).value_or(std::string(fallback));
}

void SettingsStore::writeString(std::string_view section, std::string_view name,
                                std::string_view value) {
    file_.setValue(section, name, value);
}

std::int64_t SettingsStore::readInteger(std::string_view section, std::string_view name,
                                        std::int64_t fallback) const {
    const std::optional<std::string> text = file_.value(section, name);
    if (!text)
        return fallback;
    return parseInteger(*text).value_or(fallback);
}

void SettingsStore::writeInteger(std::string_view section, std::string_view name,
                                 std::int64_t value) {
    file_.setValue(section, name, std::to_string(value));
}

bool SettingsStore::readFlag(std::string_view section, std::string_view name, bool fallback) const {
    // "-1" and "0x10" read as true, while a word such as "true" does not parse and gives the
    // fallback, carried through as 1 or 0.
    return readInteger(section, name, fallback ? 1 : 0) != 0;
}

void SettingsStore::writeFlag(std::string_view section, std::string_view name, bool value) {
    file_.setValue(section, name, value ? "1" : "0");
}

void SettingsStore::close() {
    if (file_.changed())
        file_.save();
}

} // namespace vorsetta
