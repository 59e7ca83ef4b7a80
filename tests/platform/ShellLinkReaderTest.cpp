/*
 * Checks the reader of Windows shortcuts, first on bytes built in memory and then on files. A test
 * sets fields of a ShellLinkBuilder, build() turns them into bytes, and ShellLinkReader::parse
 * gives either a link with its paths or nothing; read does the same for a file name. The damage
 * tests overwrite or cut good bytes at fixed offsets, so they depend on the layout the builder
 * writes: a 76-byte header, then the ID list, LinkInfo, the strings and the extra data, as far as
 * a link has them.
 */
#include "platform/ShellLinkReader.h"

#include "support/ShellLinkBuilder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

using test::fullShellLink;
using test::ShellLinkBuilder;

TEST(ShellLinkReaderTest, ReadsPathsInAnsiAndUnicodeForms) {
    // Both forms must give the same UTF-8 paths, so the expectations do not depend on the flag.
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "unicode" : "ansi");
        const auto link = ShellLinkReader::parse(fullShellLink(unicode).build());
        ASSERT_TRUE(link);
        EXPECT_EQ(link->LocalPath, "C:\\test\\a.txt");
        EXPECT_EQ(link->RelativePath, "..\\test\\a.txt");
    }
}

TEST(ShellLinkReaderTest, UnicodeFormsWinAndCarryCharactersBeyondTheBasicPlane) {
    ShellLinkBuilder link;
    link.LocalBasePath = "D:\\Bücher\\";
    link.CommonPathSuffix = "Ωmega 😀.txt";
    link.LinkInfoUnicode = true;
    link.Unicode = true;
    link.RelativePath = ".\\Ωmega 😀.txt";
    const std::string bytes = link.build();
    const auto parsed = ShellLinkReader::parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->LocalPath, "D:\\Bücher\\Ωmega 😀.txt");
    EXPECT_EQ(parsed->RelativePath, ".\\Ωmega 😀.txt");

    // The ANSI copy in LinkInfo is a stand-in the reader must not take when Unicode is there.
    std::string spoiled = bytes;
    // The search can only hit the single-byte copy: in UTF-16 a zero byte follows each of these
    // letters, so the four are never adjacent there.
    const std::size_t ansi = spoiled.find("D:\\B");
    ASSERT_NE(ansi, std::string::npos);
    spoiled[ansi] = 'Z';
    ASSERT_TRUE(ShellLinkReader::parse(spoiled));
    EXPECT_EQ(ShellLinkReader::parse(spoiled)->LocalPath, parsed->LocalPath);
}

TEST(ShellLinkReaderTest, PartsThatAreAbsentStayEmpty) {
    ShellLinkBuilder onlyRelative;
    onlyRelative.RelativePath = "target.txt";
    const auto relative = ShellLinkReader::parse(onlyRelative.build());
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->RelativePath, "target.txt");
    EXPECT_EQ(relative->LocalPath, "");

    // A shortcut to a shell object: nothing but an item ID list.
    ShellLinkBuilder object;
    // The length is given because the list holds zero bytes, and a string made from the plain
    // literal would end at the first one.
    object.IdList = std::string("\x04\x00\x00\x00", 4);
    const auto parsed = ShellLinkReader::parse(object.build());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->RelativePath, "");
    EXPECT_EQ(parsed->LocalPath, "");

    ShellLinkBuilder ignored = fullShellLink(false);
    // fullShellLink supplies a local path, as the first test shows, so an empty result here comes
    // from the flag alone.
    ignored.ForceNoLinkInfo = true;
    ASSERT_TRUE(ShellLinkReader::parse(ignored.build()));
    EXPECT_EQ(ShellLinkReader::parse(ignored.build())->LocalPath, "");
}

TEST(ShellLinkReaderTest, ReadsTheNetworkShareOfALinkWithoutALocalPath) {
    ShellLinkBuilder link;
    link.NetName = "\\\\server\\share";
    link.CommonPathSuffix = "dir\\a.txt";
    const std::string bytes = link.build();
    const auto parsed = ShellLinkReader::parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->NetworkPath, "\\\\server\\share\\dir\\a.txt");
    EXPECT_EQ(parsed->LocalPath, "");
    // The share and the suffix are joined by one backslash. With an empty suffix there is nothing
    // to join, and the share's name stays without a trailing backslash.
    link.CommonPathSuffix = "";
    EXPECT_EQ(ShellLinkReader::parse(link.build())->NetworkPath, "\\\\server\\share");

    // The share's structure is checked like the rest of LinkInfo.
    const std::size_t network = 76 + 0x1C; // header, LinkInfo header
    // Overwrites four bytes with the value, low byte first, in a copy: 0x10 becomes 10 00 00 00.
    // The good bytes stay as they are for the next case.
    const auto damaged = [&](std::size_t at, std::uint32_t value) {
        std::string copy = bytes;
        for (std::size_t i = 0; i < 4; ++i)
            copy[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        return copy;
    };
    EXPECT_FALSE(ShellLinkReader::parse(damaged(network, 0xFFFF))) << "size past LinkInfo";
    // The structure's fixed fields alone take 20 bytes, so a size of 0x10, which is 16, cannot
    // hold them.
    EXPECT_FALSE(ShellLinkReader::parse(damaged(network, 0x10))) << "size below its fields";
    EXPECT_FALSE(ShellLinkReader::parse(damaged(network + 8, 0xFF))) << "name past the structure";
    // This link has no ID list, so LinkInfo starts right after the 76-byte header. Its field at 20
    // is the offset of the share's structure.
    EXPECT_FALSE(ShellLinkReader::parse(damaged(76 + 20, 0xFFFF))) << "offset past LinkInfo";
}

TEST(ShellLinkReaderTest, ANulInACountedStringEndsIt) {
    ShellLinkBuilder link;
    // The count of 12 covers five characters, the NUL and the six of "hidden". A reader that went
    // by the count alone would return them all.
    link.RelativePath = std::string("a.txt\0hidden", 12);
    EXPECT_EQ(ShellLinkReader::parse(link.build())->RelativePath, "a.txt");
    link.Unicode = true;
    EXPECT_EQ(ShellLinkReader::parse(link.build())->RelativePath, "a.txt");
}

TEST(ShellLinkReaderTest, EveryTruncationIsRefused) {
    for (const bool unicode : {false, true}) {
        const std::string bytes = fullShellLink(unicode).build();
        // Starts with the empty file and stops one byte short of the whole. These links end with
        // their string data, so each cut falls into a part the link needs.
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(ShellLinkReader::parse(bytes.substr(0, size))) << size;
    }
}

// Links written by the system end with extra data blocks, so that is where a file cut short
// is most often cut.
TEST(ShellLinkReaderTest, ExtraDataRunsInWholeBlocksToTheTerminalBlock) {
    ShellLinkBuilder link = fullShellLink(true);
    const std::string bare = link.build();
    // A tracker data block (size 0x60, signature 0xA0000003, its data), the terminal block.
    link.ExtraData = std::string("\x60\x00\x00\x00\x03\x00\x00\xA0", 8) + std::string(0x58, 'T') +
                     std::string(4, '\0');
    // The tracker block's size counts the whole block: 8 bytes of size and signature and 0x58 of
    // data make 0x60. With the terminal block the link grows by 100 bytes.
    const std::string bytes = link.build();
    EXPECT_TRUE(ShellLinkReader::parse(bytes));
    EXPECT_TRUE(ShellLinkReader::parse(bare)); // a link may end with its string data
    // Begins one byte past the bare link, since a cut exactly at its end leaves a valid file. The
    // range also includes the cut right after the tracker block, so a whole block without the
    // terminal block behind it is refused too.
    for (std::size_t size = bare.size() + 1; size < bytes.size(); ++size)
        EXPECT_FALSE(ShellLinkReader::parse(bytes.substr(0, size))) << size;
}

TEST(ShellLinkReaderTest, DamageIsRefused) {
    const std::string good = fullShellLink(true).build();
    const std::size_t info = 76 + 2 + 22; // header, ID list size and list
    // Overwrites bytes without changing the length, so the parts behind the damage keep their
    // offsets and a refusal comes from the changed field.
    const auto damaged = [&](std::size_t at, std::string_view with) {
        std::string bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The LinkInfo header is 0x1C bytes long, or at least 0x24 with the offsets of the Unicode
    // strings, so 0x20 fits neither form. 0xFF is a possible header length in itself but exceeds
    // the LinkInfo around it.
    const Case cases[] = {
        {"header size", damaged(0, std::string("\x4D", 1))},
        {"class id", damaged(19, std::string("\x47", 1))},
        {"ID list longer than the file", damaged(76, std::string("\xFF\xFF", 2))},
        {"LinkInfo longer than the file", damaged(info, std::string("\xFF\xFF\x00\x00", 4))},
        {"LinkInfo header size between the two forms",
         damaged(info + 4, std::string("\x20\x00\x00\x00", 4))},
        {"LinkInfo header size past LinkInfo",
         damaged(info + 4, std::string("\xFF\x00\x00\x00", 4))},
        {"local base path offset past LinkInfo",
         damaged(info + 28, std::string("\xFF\x0F\x00\x00", 4))},
        {"suffix offset past LinkInfo", damaged(info + 32, std::string("\xFF\x0F\x00\x00", 4))},
        {"empty file", ""},
        {"a desktop entry", "[Desktop Entry]\nType=Link\nURL=file:///etc/hostname\n"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ShellLinkReader::parse(c.bytes)) << c.what;

    // A string that runs to the end of LinkInfo without its terminator.
    ShellLinkBuilder unterminated;
    unterminated.LocalBasePath = "C:\\x";
    std::string bytes = unterminated.build();
    // With only a base path set, nothing follows LinkInfo, so the last byte of the file is a
    // string's terminator. The check stops the test if the builder's layout changes and the damage
    // would land elsewhere.
    ASSERT_EQ(bytes.back(), '\0');
    bytes.back() = 'y';
    EXPECT_FALSE(ShellLinkReader::parse(bytes));
}

TEST(ShellLinkReaderTest, ReadsOnlyRegularFilesWithinTheSizeLimit) {
    const test::TempDir dir;
    const std::string bytes = fullShellLink(false).build();
    const std::string file = dir.text("Desktop/app.lnk", bytes);
    ASSERT_TRUE(ShellLinkReader::read(file));
    EXPECT_EQ(ShellLinkReader::read(file)->LocalPath, "C:\\test\\a.txt");

    // A symbolic link to a good shell link is not opened through.
    ASSERT_EQ(::symlink(file.c_str(), (dir / "via.lnk").c_str()), 0);
    EXPECT_FALSE(ShellLinkReader::read(dir / "via.lnk"));
    // A FIFO named like a shortcut can neither hang nor pass.
    ASSERT_EQ(::mkfifo((dir / "pipe.lnk").c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and here none ever comes.
    EXPECT_FALSE(ShellLinkReader::read(dir / "pipe.lnk"));
    EXPECT_FALSE(ShellLinkReader::read(dir / "missing.lnk"));
    EXPECT_FALSE(ShellLinkReader::read(dir.path()));

    // Trailing data (extra data blocks) is allowed, but not beyond the size limit.
    const std::string padded =
        bytes + std::string(ShellLinkReader::kMaxFileBytes - bytes.size(), '\0');
    // The padded file has exactly kMaxFileBytes bytes, so the limit itself still passes and one
    // byte more is refused.
    EXPECT_TRUE(ShellLinkReader::read(dir.text("limit.lnk", padded)));
    EXPECT_FALSE(ShellLinkReader::read(dir.text("big.lnk", padded + '\0')));

    // Root can read a file whatever its mode, so the refusal shows only for other users.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        EXPECT_FALSE(ShellLinkReader::read(file));
    }
}

} // namespace
} // namespace vorsetta
