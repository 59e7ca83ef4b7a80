#include "platform/ShellLinkReader.h"

#include "platform/RegularFile.h"

#include <array>
#include <cstdint>

namespace vorsetta {

namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// {00021401-0000-0000-C000-000000000046} in its stored byte order.
constexpr std::array<unsigned char, 16> kLinkClassId = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Link flags.
constexpr std::uint32_t kHasLinkTargetIdList = 0x0001;
constexpr std::uint32_t kHasLinkInfo = 0x0002;
constexpr std::uint32_t kHasName = 0x0004;
constexpr std::uint32_t kHasRelativePath = 0x0008;
constexpr std::uint32_t kHasWorkingDir = 0x0010;
constexpr std::uint32_t kHasArguments = 0x0020;
constexpr std::uint32_t kHasIconLocation = 0x0040;
constexpr std::uint32_t kIsUnicode = 0x0080;
constexpr std::uint32_t kForceNoLinkInfo = 0x0100;

// LinkInfo: the header without and with the offsets of the Unicode strings.
constexpr std::uint32_t kLinkInfoHeaderBase = 0x1C;
constexpr std::uint32_t kLinkInfoHeaderUnicode = 0x24;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x0001;
constexpr std::uint32_t kCommonNetworkRelativeLinkAndPathSuffix = 0x0002;
// CommonNetworkRelativeLink: the fields before the names, and with the Unicode name offsets.
constexpr std::uint32_t kNetworkLinkBase = 0x14;
constexpr std::uint32_t kNetworkLinkUnicode = 0x1C;

// A bounds-checked little-endian view of the bytes.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    [[nodiscard]] std::size_t size() const { return data_.size(); }

    [[nodiscard]] bool has(std::size_t offset, std::size_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    [[nodiscard]] unsigned byte(std::size_t offset) const {
        return static_cast<unsigned char>(data_[offset]);
    }
    // Callers check has(offset, 2) or has(offset, 4) first.
    [[nodiscard]] std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(byte(offset) | byte(offset + 1) << 8);
    }
    [[nodiscard]] std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2))
                                                             << 16;
    }
    [[nodiscard]] Bytes slice(std::size_t offset, std::size_t count) const {
        return Bytes(data_.substr(offset, count));
    }
    [[nodiscard]] std::string_view text(std::size_t offset, std::size_t count) const {
        return data_.substr(offset, count);
    }

private:
    std::string_view data_;
};

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// UTF-16LE code units to UTF-8, up to the first NUL (as the system's own string buffers
// would end there). A lone surrogate becomes U+FFFD, which names no file that exists.
std::string utf16ToUtf8(const Bytes& bytes, std::size_t offset, std::size_t units) {
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = bytes.u16(offset + 2 * i);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const std::uint32_t low = bytes.u16(offset + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    return out;
}

// Counted ANSI text up to its first NUL, if it has one, as for the Unicode form.
std::string ansiText(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

// A NUL-terminated ANSI string at `offset` that must end inside `bytes`.
std::optional<std::string> ansiString(const Bytes& bytes, std::size_t offset) {
    for (std::size_t end = offset; end < bytes.size(); ++end) {
        if (bytes.byte(end) == 0)
            return std::string(bytes.text(offset, end - offset));
    }
    return std::nullopt;
}

// A NUL-terminated UTF-16 string at `offset` that must end inside `bytes`.
std::optional<std::string> unicodeString(const Bytes& bytes, std::size_t offset) {
    for (std::size_t end = offset; bytes.has(end, 2); end += 2) {
        if (bytes.u16(end) == 0)
            return utf16ToUtf8(bytes, offset, (end - offset) / 2);
    }
    return std::nullopt;
}

// The string at the offset stored at `field`, Unicode or ANSI; an offset outside the
// structure or a missing terminator is damage.
std::optional<std::string> linkInfoString(const Bytes& info, std::size_t field, bool unicode) {
    const std::uint32_t offset = info.u32(field);
    if (offset >= info.size())
        return std::nullopt;
    return unicode ? unicodeString(info, offset) : ansiString(info, offset);
}

// The share name ("\\server\share") of the CommonNetworkRelativeLink structure at `offset`
// in LinkInfo `info`, Unicode when the structure carries that form.
std::optional<std::string> networkShare(const Bytes& info, std::size_t offset) {
    if (!info.has(offset, kNetworkLinkBase) || info.u32(offset) < kNetworkLinkBase ||
        !info.has(offset, info.u32(offset)))
        return std::nullopt;
    const Bytes link = info.slice(offset, info.u32(offset));
    const bool unicode =
        link.u32(8) > kNetworkLinkBase && link.size() >= kNetworkLinkUnicode && link.u32(20) != 0;
    return linkInfoString(link, unicode ? 20 : 8, unicode);
}

// Reads the LinkInfo structure `info` (exactly LinkInfoSize bytes) into `link`.
bool parseLinkInfo(const Bytes& info, ShellLinkReader::Link& link) {
    if (info.size() < kLinkInfoHeaderBase)
        return false;
    const std::uint32_t headerSize = info.u32(4);
    const bool unicodeOffsets = headerSize >= kLinkInfoHeaderUnicode;
    if ((headerSize != kLinkInfoHeaderBase && !unicodeOffsets) || headerSize > info.size())
        return false;
    const std::uint32_t flags = info.u32(8);
    const bool local = (flags & kVolumeIdAndLocalBasePath) != 0;
    const bool network = (flags & kCommonNetworkRelativeLinkAndPathSuffix) != 0;
    if (!local && !network)
        return true;
    const bool unicodeSuffix = unicodeOffsets && info.u32(32) != 0;
    const auto suffix = linkInfoString(info, unicodeSuffix ? 32 : 24, unicodeSuffix);
    if (!suffix)
        return false;
    if (local) {
        const bool unicodeBase = unicodeOffsets && info.u32(28) != 0;
        const auto base = linkInfoString(info, unicodeBase ? 28 : 16, unicodeBase);
        if (!base)
            return false;
        link.LocalPath = *base + *suffix;
    }
    if (network) {
        const auto share = networkShare(info, info.u32(20));
        if (!share)
            return false;
        const bool joined = suffix->empty() || (!share->empty() && share->back() == '\\');
        link.NetworkPath = *share + (joined ? "" : "\\") + *suffix;
    }
    return true;
}

// The extra data after the string data at `pos`: blocks counted by their 32-bit size, the
// last one (a size below 4) the terminal block. A link may end with its string data, but
// whatever follows must be whole blocks up to the terminal block, or the file was cut short.
bool extraDataWhole(const Bytes& bytes, std::size_t pos) {
    if (pos == bytes.size())
        return true;
    while (bytes.has(pos, 4)) {
        const std::uint32_t size = bytes.u32(pos);
        if (size < 4)
            return true;
        if (!bytes.has(pos, size))
            return false;
        pos += size;
    }
    return false;
}

} // namespace

std::optional<ShellLinkReader::Link> ShellLinkReader::parse(std::string_view data) {
    const Bytes bytes(data);
    if (!bytes.has(0, kHeaderSize) || bytes.u32(0) != kHeaderSize)
        return std::nullopt;
    for (std::size_t i = 0; i < kLinkClassId.size(); ++i) {
        if (bytes.byte(4 + i) != kLinkClassId[i])
            return std::nullopt;
    }
    const std::uint32_t flags = bytes.u32(20);
    std::size_t pos = kHeaderSize;

    if ((flags & kHasLinkTargetIdList) != 0) {
        if (!bytes.has(pos, 2) || !bytes.has(pos + 2, bytes.u16(pos)))
            return std::nullopt;
        pos += 2 + std::size_t{bytes.u16(pos)};
    }

    Link link;
    if ((flags & kHasLinkInfo) != 0) {
        if (!bytes.has(pos, 4) || !bytes.has(pos, bytes.u32(pos)))
            return std::nullopt;
        const std::uint32_t size = bytes.u32(pos);
        if (!parseLinkInfo(bytes.slice(pos, size), link))
            return std::nullopt;
        if ((flags & kForceNoLinkInfo) != 0) {
            // The link says its LinkInfo is not to be used.
            link.LocalPath.clear();
            link.NetworkPath.clear();
        }
        pos += size;
    }

    const bool unicode = (flags & kIsUnicode) != 0;
    for (const std::uint32_t item :
         {kHasName, kHasRelativePath, kHasWorkingDir, kHasArguments, kHasIconLocation}) {
        if ((flags & item) == 0)
            continue;
        if (!bytes.has(pos, 2))
            return std::nullopt;
        const std::size_t count = bytes.u16(pos);
        const std::size_t length = unicode ? 2 * count : count;
        if (!bytes.has(pos + 2, length))
            return std::nullopt;
        if (item == kHasRelativePath) {
            link.RelativePath = unicode ? utf16ToUtf8(bytes, pos + 2, count)
                                        : ansiText(bytes.text(pos + 2, length));
        }
        pos += 2 + length;
    }
    if (!extraDataWhole(bytes, pos))
        return std::nullopt;
    return link;
}

std::optional<ShellLinkReader::Link> ShellLinkReader::read(const std::string& path) {
    const std::optional<std::string> content = readRegularFile(path, kMaxFileBytes);
    if (!content)
        return std::nullopt;
    return parse(*content);
}

} // namespace vorsetta
