/*
 * Writes shell link files byte by byte: header, optional ID list, optional LinkInfo block, counted
 * strings, then extra data. build() derives the header flags from which fields are set, and each
 * later section repeats the same condition, so flags and sections must be changed together. All
 * numbers go through put16 and put32, low byte first. Offsets inside LinkInfo are first written as
 * zeros and filled in by set32 once the position of their data is known.
 */
#include "support/ShellLinkBuilder.h"

#include <cstdint>
#include <stdexcept>

namespace vorsetta::test {

namespace {

// The low byte goes first whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The four bytes at `at` must already exist, since replace would otherwise lengthen the string and
// shift later offsets.
void set32(std::string& out, std::size_t at, std::uint32_t value) {
    std::string bytes;
    put32(bytes, value);
    out.replace(at, 4, bytes);
}

// One StringData item: a 16-bit count of characters (UTF-16 units when unicode), then them.
void putCounted(std::string& out, const std::string& text, bool unicode) {
    const std::string bytes = unicode ? utf16le(text) : text;
    // The count is in units, not bytes, and no terminator follows: "-x" in Unicode is 4 bytes with
    // a count of 2. A character outside the 16-bit range counts as 2.
    put16(out, static_cast<std::uint32_t>(unicode ? bytes.size() / 2 : bytes.size()));
    out += bytes;
}

} // namespace

// The lead byte tells how many bytes make up the character. A sequence cut off at the end of the
// text makes at() throw std::out_of_range.
std::string utf16le(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8.at(i + k)));
        };
        std::uint32_t code = byte(0);
        std::size_t length = 1;
        if (code >= 0xF0) {
            code = (code & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                   (byte(3) & 0x3F);
            length = 4;
        } else if (code >= 0xE0) {
            code = (code & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
            length = 3;
        } else if (code >= 0xC0) {
            code = (code & 0x1F) << 6 | (byte(1) & 0x3F);
            length = 2;
        } else if (code >= 0x80) {
            // 0x80 to 0xBF are continuation bytes and cannot start a character.
            throw std::invalid_argument("not UTF-8");
        }
        if (code >= 0x10000) {
            // Such a character needs a surrogate pair. 0x1F600 leaves 0xF600; its upper bits,
            // 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
            code -= 0x10000;
            put16(out, 0xD800 + (code >> 10));
            put16(out, 0xDC00 + (code & 0x3FF));
        } else {
            put16(out, code);
        }
        i += length;
    }
    return out;
}

std::string ShellLinkBuilder::build() const {
    // Each bit announces a part to the reader. fullShellLink(true) gives 0xFF, and
    // fullShellLink(false) gives 0x7F.
    std::uint32_t flags = 0;
    if (IdList)
        flags |= 0x0001;
    if (LocalBasePath || NetName)
        flags |= 0x0002;
    if (Name)
        flags |= 0x0004;
    if (RelativePath)
        flags |= 0x0008;
    if (WorkingDir)
        flags |= 0x0010;
    if (Arguments)
        flags |= 0x0020;
    if (IconLocation)
        flags |= 0x0040;
    if (Unicode)
        flags |= 0x0080;
    // This sets the flag alone; a LinkInfo block is still written when a path is given.
    if (ForceNoLinkInfo)
        flags |= 0x0100;

    // ShellLinkHeader: size, class id, flags, attributes, three times, size, icon, show,
    // hot key and the reserved fields: 76 bytes.
    std::string out;
    put32(out, 0x4C);
    // The length is passed explicitly because the bytes contain zeros, at which a plain literal
    // would end.
    out += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    put32(out, flags);
    put32(out, 0x20);               // FILE_ATTRIBUTE_ARCHIVE
    out += std::string(24, '\x11'); // creation, access and write times
    put32(out, 1234);               // target size
    put32(out, 0);                  // icon index
    put32(out, 1);                  // SW_SHOWNORMAL
    out += std::string(12, '\0');   // hot key, reserved

    if (IdList) {
        put16(out, static_cast<std::uint32_t>(IdList->size()));
        out += *IdList;
    }

    if (LocalBasePath || NetName) {
        // The header is seven 32-bit fields, 28 bytes, or nine, 36 bytes, with the two Unicode
        // offsets. The zero-filling loop below must match: three fields come before it, then four
        // or six offsets.
        const std::uint32_t headerSize = LinkInfoUnicode ? 0x24 : 0x1C;
        std::string info;
        put32(info, 0); // LinkInfoSize, set below
        put32(info, headerSize);
        // VolumeIDAndLocalBasePath, CommonNetworkRelativeLinkAndPathSuffix
        put32(info, (LocalBasePath ? 0x0001 : 0) | (NetName ? 0x0002 : 0));
        for (int i = 0; i < (LinkInfoUnicode ? 6 : 4); ++i)
            put32(info, 0); // offsets, set below
        if (LocalBasePath) {
            // Offsets count from the start of info. For "C:\test\" with the short header and no
            // net name, the volume ID is at 28, the path at 28 + 17 = 45, and the suffix at 45 + 9
            // = 54.
            set32(info, 12, static_cast<std::uint32_t>(info.size()));
            // VolumeID: size, DRIVE_FIXED, serial number, label offset, label "".
            put32(info, 0x11);
            put32(info, 3);
            put32(info, 0x1234ABCD);
            put32(info, 0x10);
            info.push_back('\0');
            set32(info, 16, static_cast<std::uint32_t>(info.size()));
            info += *LocalBasePath + '\0';
        }
        if (NetName) {
            // CommonNetworkRelativeLink: size, flags, net name offset, device name offset,
            // provider type, the net name.
            set32(info, 20, static_cast<std::uint32_t>(info.size()));
            // Twenty bytes of fields, the name and its zero byte: \\server\share has 14
            // characters, giving 35.
            put32(info, static_cast<std::uint32_t>(0x14 + NetName->size() + 1));
            put32(info, 0);
            put32(info, 0x14);
            put32(info, 0);
            put32(info, 0);
            info += *NetName + '\0';
        }
        // The suffix is written even when empty, as a single zero byte.
        set32(info, 24, static_cast<std::uint32_t>(info.size()));
        info += CommonPathSuffix + '\0';
        if (LinkInfoUnicode) {
            if (LocalBasePath) {
                set32(info, 28, static_cast<std::uint32_t>(info.size()));
                info += utf16le(*LocalBasePath) + std::string(2, '\0');
            }
            set32(info, 32, static_cast<std::uint32_t>(info.size()));
            info += utf16le(CommonPathSuffix) + std::string(2, '\0');
        }
        set32(info, 0, static_cast<std::uint32_t>(info.size()));
        out += info;
    }

    // The strings carry no tags, so a reader tells them apart only by the flags and this fixed
    // order.
    for (const std::optional<std::string>* item :
         {&Name, &RelativePath, &WorkingDir, &Arguments, &IconLocation}) {
        if (*item)
            putCounted(out, **item, Unicode);
    }
    return out + ExtraData;
}

std::string shellLinkTo(const std::string& localPath) {
    ShellLinkBuilder link;
    link.LocalBasePath = localPath;
    return link.build();
}

ShellLinkBuilder fullShellLink(bool unicode) {
    ShellLinkBuilder link;
    link.IdList = std::string("\x14\x00\x1F\x50\xE0\x4F\xD0\x20\xEA\x3A\x69\x10\xA2\xD8\x08\x00"
                              "\x2B\x30\x30\x9D\x00\x00",
                              22);
    link.LocalBasePath = "C:\\test\\";
    link.CommonPathSuffix = "a.txt";
    link.LinkInfoUnicode = unicode;
    link.Unicode = unicode;
    link.Name = "A test file";
    link.RelativePath = "..\\test\\a.txt";
    link.WorkingDir = "C:\\test";
    link.Arguments = "-x";
    link.IconLocation = "C:\\icons\\a.ico";
    return link;
}

} // namespace vorsetta::test
