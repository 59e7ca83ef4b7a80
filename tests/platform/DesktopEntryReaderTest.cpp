/*
 * Checks the reading of .desktop launchers: splitting the text into keys, turning a URL into a
 * local path, taking the program out of an Exec line and finding that program on a search path.
 * The helpers are tested apart, on plain strings where they can be, and only the search and read
 * tests touch the disk, inside a temporary folder. Results are optional, and several tests depend
 * on the difference between no value and an empty string.
 */
#include "platform/DesktopEntryReader.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

// The first plain Exec wins: the localized Exec[de] before it is a different key, and the later
// Exec is ignored. Carriage returns and blanks around the key and "=" are dropped, but the blank
// at the end of TryExec stays. Escapes are resolved in the value, so \s becomes a space and a
// double backslash a single one, while the quotes of Exec are kept for programOfExec to interpret.
TEST(DesktopEntryReaderTest, ReadsTheKeysOfTheDesktopEntryGroupOnly) {
    const auto entry = DesktopEntryReader::parse("# made by hand\r\n"
                                                 "\n"
                                                 "[Desktop Entry]\r\n"
                                                 "Type = Application\r\n"
                                                 "Exec[de]=/bin/german\n"
                                                 "  Exec=\"/opt/My App/run\" %U\n"
                                                 "Exec=/second/value\n"
                                                 "TryExec=/opt/app\\sdir/run\\\\x \n"
                                                 "[Desktop Action New]\n"
                                                 "URL=file:///from/another/group\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Type, "Application");
    EXPECT_EQ(entry->Exec, "\"/opt/My App/run\" %U");
    EXPECT_EQ(entry->TryExec, "/opt/app dir/run\\x ");
    EXPECT_FALSE(entry->URL);
}

TEST(DesktopEntryReaderTest, WithoutTheGroupItIsNoLauncher) {
    EXPECT_FALSE(DesktopEntryReader::parse(""));
    EXPECT_FALSE(DesktopEntryReader::parse("Type=Link\nURL=file:///x\n"));
    EXPECT_FALSE(DesktopEntryReader::parse("[Desktop Entryx]\nType=Link\n"));
    // The length is given explicitly because the literal holds zero bytes, at the first of which a
    // plain C string would end.
    EXPECT_FALSE(DesktopEntryReader::parse(std::string("L\0\0\0\x01\x14\x02", 7)));
    // A NUL would cut a path short where the system reads it: such a file is damaged.
    EXPECT_FALSE(DesktopEntryReader::parse(
        std::string("[Desktop Entry]\nType=Link\nURL=file:///etc/hostname\0/gone\n", 57)));
    // Another group first is tolerated; the second "[Desktop Entry]" adds nothing.
    const auto entry = DesktopEntryReader::parse("[Other]\nType=Directory\n"
                                                 "[Desktop Entry]\nType=Link\n"
                                                 "[Desktop Entry]\nURL=file:///late\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Type, "Link");
    EXPECT_FALSE(entry->URL);
}

// There are three outcomes: a path for a usable local file URL, an empty string for a file URL
// that yields no path, and nullopt for another scheme or another host. The scheme is matched
// without regard to case, and "localhost" counts as this machine. The fragment is cut off before
// the escapes are decoded, which is why "a%23b" keeps its "#" while "a.txt#fragment" loses its
// tail.
TEST(DesktopEntryReaderTest, LocalPathOfUrl) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///home/ann/My%20File.txt", "/home/ann/My File.txt"},
        {"file:/home/ann/a.txt", "/home/ann/a.txt"},
        {"FILE://localhost/etc/hostname", "/etc/hostname"},
        {"file:///caf%C3%A9%2fx", "/café/x"},
        {"file:///a.txt#fragment", "/a.txt"},
        {"file:///a%23b", "/a#b"},
        {"file://server/share/a.txt", std::nullopt},
        // A file URL that cannot name a path names none.
        {"file:relative.txt", ""},
        {"file://", ""},
        {"file:///bad%zzescape", ""},
        {"file:///cut%2", ""},
        {"file:///nul%00byte", ""},
        {"https://example.org/", std::nullopt},
        {"fil", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntryReader::localPathOfUrl(c.url), c.path) << c.url;
    // A raw zero byte is refused just like the escaped %00 above, instead of giving the shorter
    // path /etc/hostname.
    EXPECT_EQ(DesktopEntryReader::localPathOfUrl(std::string("file:///etc/hostname\0x", 22)), "");
}

// The program is the first word after leading blanks, with its quotes removed; quotes may also
// open in the middle of a word. Inside them a backslash escapes only the double quote, backtick,
// dollar sign and backslash, so \n stays as two characters. A quote that is never closed gives
// nullopt, whereas a line without a program gives an empty string.
TEST(DesktopEntryReaderTest, ProgramOfExec) {
    struct Case {
        const char* exec;
        std::optional<std::string> program;
    };
    const Case cases[] = {
        {"gimp %U", "gimp"},
        {"  /usr/bin/env FOO=1 app", "/usr/bin/env"},
        {"\"/opt/My App/run\" --x", "/opt/My App/run"},
        {"\"/opt/a\\\"b\\`c\\$d\\\\e\" x", "/opt/a\"b`c$d\\e"},
        {"\"/opt/keep\\n\"", "/opt/keep\\n"},
        {"/opt/\"two words\"/run", "/opt/two words/run"},
        {"\tapp", "app"},
        {"", ""},
        {"   ", ""},
        {"\"\"", ""},
        {"\"/opt/open quote", std::nullopt},
        {"\"/opt/ends in escape\\\"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntryReader::programOfExec(c.exec), c.program) << c.exec;
}

TEST(DesktopEntryReaderTest, FindOnPathTakesTheFirstExecutableFile) {
    const test::TempDir dir;
    const std::string plain = dir.file("plain/tool", 10);
    const std::string first = dir.file("first/tool", 10);
    const std::string second = dir.file("second/tool", 10);
    ASSERT_EQ(::chmod(first.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(second.c_str(), 0755), 0);
    dir.dir("folder/tool");
    // The entries before the match each test a reason to go on: a missing folder, an empty entry,
    // a folder named "tool" and a file without execute permission. "first/" ends in a slash, yet
    // the result has to equal the path without a doubled one.
    const std::string path = dir / "missing" + "::" + dir / "folder" + ":" + dir / "plain" + ":" +
                             dir / "first/" + ":" + dir / "second";
    EXPECT_EQ(DesktopEntryReader::findOnPath("tool", path), first);
    EXPECT_EQ(DesktopEntryReader::findOnPath("tool", dir / "second" + ":" + dir / "first"), second);
    EXPECT_FALSE(DesktopEntryReader::findOnPath("tool", dir / "folder"));
    EXPECT_FALSE(DesktopEntryReader::findOnPath("tool", ""));
    EXPECT_FALSE(DesktopEntryReader::findOnPath("other", path));
    EXPECT_FALSE(DesktopEntryReader::findOnPath("", path));
    // An executable second/tool exists, so a name cut short at the zero byte would be found.
    EXPECT_FALSE(DesktopEntryReader::findOnPath(std::string("tool\0x", 6), dir / "second"));
    // An empty entry is not the current folder.
    const std::string before = std::filesystem::current_path();
    // This folder holds an executable "tool", so the search would succeed if an empty entry meant
    // the current folder.
    std::filesystem::current_path(dir / "first");
    EXPECT_FALSE(DesktopEntryReader::findOnPath("tool", ":"));
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow and before the temporary folder goes away.
    std::filesystem::current_path(before);
}

TEST(DesktopEntryReaderTest, ReadsOnlyRegularFiles) {
    const test::TempDir dir;
    const std::string file = dir.text("a.desktop", "[Desktop Entry]\nType=Link\nURL=file:///x\n");
    ASSERT_TRUE(DesktopEntryReader::read(file));
    EXPECT_EQ(DesktopEntryReader::read(file)->URL, "file:///x");
    // The link leads to the file that was just read successfully, so only its being a link can
    // explain the refusal.
    ASSERT_EQ(::symlink(file.c_str(), (dir / "via.desktop").c_str()), 0);
    EXPECT_FALSE(DesktopEntryReader::read(dir / "via.desktop"));
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.desktop").c_str(), 0600), 0);
    EXPECT_FALSE(DesktopEntryReader::read(dir / "pipe.desktop"));
}

} // namespace
} // namespace vorsetta
