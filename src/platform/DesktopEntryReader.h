#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// Reads freedesktop launchers (".desktop" files): the keys of the "[Desktop Entry]" group
// that say where a launcher leads, and the rules for turning them into a file to look for.
class DesktopEntryReader {
public:
    // The values of the group's keys, with the string escapes (\s \n \t \r \\) undone.
    // A key that is absent has no value; localised keys ("Exec[de]") are other keys.
    struct Entry {
        std::optional<std::string> Type;
        std::optional<std::string> URL;
        std::optional<std::string> TryExec;
        std::optional<std::string> Exec;
    };

    // Launchers are small text files; a larger file is not taken for one.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Parses the text of a desktop entry file. Returns nothing when it has no
    // "[Desktop Entry]" group or holds a NUL byte (it is then no text file). When a key is given
    // twice, the first value counts.
    [[nodiscard]] static std::optional<Entry> parse(std::string_view text);

    // Reads the regular file at `path` (never following a symbolic link) and parses it.
    [[nodiscard]] static std::optional<Entry> read(const std::string& path);

    // The local path a "file:" URL names, percent-decoded: "file:///a%20b", "file:/a%20b"
    // and "file://localhost/a%20b" give "/a b". Empty for a file URL that cannot name a path
    // (not absolute, a bad escape, a NUL raw or escaped), which leads nowhere; nothing for
    // other schemes and other hosts, which are not ours to follow.
    [[nodiscard]] static std::optional<std::string> localPathOfUrl(std::string_view url);

    // The program of an Exec value: its first word after the quoting rules of the desktop
    // entry format (double quotes, inside which \" \` \$ \\ stand for the character).
    // Empty when the value holds no word; nothing when a quote is left open.
    [[nodiscard]] static std::optional<std::string> programOfExec(std::string_view exec);

    // True when `path` names a file (not a folder) that may be run.
    [[nodiscard]] static bool isProgram(const std::string& path);

    // The first file named `program` in the folders of `searchPath` (a PATH value) that is
    // an executable file; empty folders in the list are skipped rather than taken for the
    // current folder. Returns nothing when no folder holds one, and for a name that holds a
    // "/" or a NUL.
    [[nodiscard]] static std::optional<std::string> findOnPath(std::string_view program,
                                                               std::string_view searchPath);
};

} // namespace vorsetta
