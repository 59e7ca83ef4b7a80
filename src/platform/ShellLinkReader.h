#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// Reads Windows shell links (".lnk" files) in the published binary format: the header and
// its link flags, the item ID list (skipped by its size), the LinkInfo structure with its
// local base path, network share and common path suffix, the string data with the relative
// path, in their ANSI or Unicode forms, and the extra data blocks (walked by their sizes).
// Every offset and count is checked against the bytes at hand, so damaged or hostile input
// gives "not a shell link", never a read outside the buffer.
class ShellLinkReader {
public:
    // Where a shell link leads, as UTF-8 text with the link's own "\" separators. ANSI text
    // is taken as UTF-8, the code page of this system; Unicode forms win over ANSI ones.
    struct Link {
        std::string RelativePath; // relative to the link's folder; empty when it has none
        std::string LocalPath;    // local base path + common path suffix; empty when none
        std::string NetworkPath;  // "\\server\share" + "\" + common path suffix; empty when none
    };

    // Larger files are not taken for shell links; real ones are a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Parses the bytes of a shell link. Returns nothing when they are not a whole shell link
    // (wrong header size or class id, a structure running past the end, a string without
    // its terminator, extra data blocks cut short or without their terminal block).
    [[nodiscard]] static std::optional<Link> parse(std::string_view bytes);

    // Reads the regular file at `path` (never following a symbolic link) and parses it.
    // Returns nothing when it cannot be read or is not a shell link.
    [[nodiscard]] static std::optional<Link> read(const std::string& path);
};

} // namespace vorsetta
