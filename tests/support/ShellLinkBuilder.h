#pragma once

#include <optional>
#include <string>

namespace vorsetta::test {

// The fields of a shell link that a test sets; build() lays them out in the published
// binary format, so the reader is tested against bytes written from the format itself.
// Text is given as UTF-8 and written as ANSI (its bytes) or as UTF-16LE.
struct ShellLinkBuilder {
    std::optional<std::string> IdList;        // raw item ID list bytes (sets HasLinkTargetIDList)
    std::optional<std::string> LocalBasePath; // sets HasLinkInfo with a local base path
    std::optional<std::string> NetName; // sets HasLinkInfo with a network share (\\server\share)
    std::string CommonPathSuffix;
    bool LinkInfoUnicode = false; // LinkInfo also carries the Unicode forms of both paths
    bool ForceNoLinkInfo = false;
    bool Unicode = false; // IsUnicode: the string data are UTF-16LE
    std::optional<std::string> Name;
    std::optional<std::string> RelativePath;
    std::optional<std::string> WorkingDir;
    std::optional<std::string> Arguments;
    std::optional<std::string> IconLocation;
    std::string ExtraData; // raw bytes after the string data: extra data blocks, terminal block

    [[nodiscard]] std::string build() const;
};

// The bytes of a link to the local path `localPath`, with nothing else set.
[[nodiscard]] std::string shellLinkTo(const std::string& localPath);

// A link to C:\test\a.txt with every part a reader walks over: the item ID list, LinkInfo
// and all five strings, in their Unicode forms when `unicode`.
[[nodiscard]] ShellLinkBuilder fullShellLink(bool unicode);

// UTF-8 to UTF-16LE bytes, without a terminator.
[[nodiscard]] std::string utf16le(const std::string& utf8);

} // namespace vorsetta::test
