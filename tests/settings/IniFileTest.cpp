#include "settings/IniFile.h"
#include "settings/IniWriteError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

namespace fs = std::filesystem;
using test::contentOf;
using test::TempDir;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Written by hand: a byte-order mark, comments of both kinds, blanks around names and values,
// Windows line ends, a name given twice, a section split in two, a line that means nothing,
// a value in double quotes and no line end after the last line.
constexpr std::string_view kHandEdited = "\xEF\xBB\xBF; my settings\r\n"
                                         "[Position]\r\n"
                                         "  Left =  0x64  \r\n"
                                         "top=7\r\n"
                                         "Top=8\r\n"
                                         "# keep this\r\n"
                                         "garbage without equals\r\n"
                                         "\r\n"
                                         "[ Options ]\r\n"
                                         "Name= \"Courier New\" \r\n"
                                         "[position]\r\n"
                                         "TWidth=0";

TEST(IniFile, ReadsAHandEditedFileAndChangesOnlyTheLineWritten) {
    IniFile ini("unused.ini");
    ini.parse(kHandEdited);
    EXPECT_EQ(ini.value("Position", "Left"), "0x64");
    EXPECT_EQ(ini.value("POSITION", "TOP"), "7"); // the first of two wins
    EXPECT_EQ(ini.value("Options", "name"), "Courier New");
    EXPECT_EQ(ini.value("Position", "TWidth"), "0"); // the section's second part counts too
    EXPECT_EQ(ini.value("Position", "garbage without equals"), std::nullopt);
    EXPECT_EQ(ini.value("Position", "# keep this"), std::nullopt);
    EXPECT_EQ(ini.value("Options", "Left"), std::nullopt);
    EXPECT_FALSE(ini.changed());

    // Unchanged, the file comes back line for line, in the line ending asked for and with
    // the last line now ended.
    std::string unixLines(kHandEdited);
    for (std::size_t at = unixLines.find("\r\n"); at != std::string::npos;
         at = unixLines.find("\r\n", at))
        unixLines.erase(at, 1);
    EXPECT_EQ(ini.serialize(), unixLines + "\n");
    IniFile same("unused.ini", LineEnding::CrLf);
    same.parse(kHandEdited);
    EXPECT_EQ(same.serialize(), std::string(kHandEdited) + "\r\n");

    // Writing the second "Top" by another spelling changes the first, and only that line.
    same.setValue("position", "TOP", "9");
    std::string expected(kHandEdited);
    expected.replace(expected.find("top=7"), 5, "top=9");
    EXPECT_EQ(same.serialize(), expected + "\r\n");
    EXPECT_TRUE(same.changed());
    EXPECT_EQ(same.value("Position", "Top"), "9");
}

TEST(IniFile, AddsValuesToTheFirstPartOfASectionAndNewSectionsAtTheEnd) {
    IniFile ini("unused.ini");
    ini.parse("[A]\nx=1\n; about B\n\n[B]\ny=2\n[A]\nz=3\n");
    ini.setValue("a", "New", "4");
    ini.setValue("C", "w", "5");
    EXPECT_EQ(ini.serialize(), "[A]\nx=1\nNew=4\n; about B\n\n[B]\ny=2\n[A]\nz=3\n\n[C]\nw=5\n");

    IniFile empty("unused.ini");
    empty.setValue("Position", "Left", "1");
    EXPECT_EQ(empty.serialize(), "[Position]\nLeft=1\n");

    // Reading, removing what is not there and writing a value unchanged create nothing.
    IniFile untouched("unused.ini");
    untouched.parse("[A]\nx=1\n");
    EXPECT_EQ(untouched.value("B", "x"), std::nullopt);
    EXPECT_FALSE(untouched.removeValue("B", "x"));
    untouched.setValue("A", "X", "1");
    EXPECT_FALSE(untouched.changed());
    EXPECT_EQ(untouched.serialize(), "[A]\nx=1\n");

    EXPECT_TRUE(untouched.removeValue("a", "X"));
    EXPECT_TRUE(untouched.changed());
    EXPECT_EQ(untouched.serialize(), "[A]\n");
}

TEST(IniFile, EveryStringReadsBackAsWritten) {
    const std::vector<std::string> values{
        "",         "plain",        " leading",      "trailing\t",  "\"quoted\"",
        "\"open",   "two\nlines",   "cr\rhere",      "C:\\temp\\n", "back\\slash \"x\" ",
        "=equals=", "; not a note", "[not section]", "ÄÖÜ \xff",
    };
    IniFile ini("unused.ini");
    for (std::size_t i = 0; i < values.size(); ++i)
        ini.setValue("S", "v" + std::to_string(i), values[i]);
    IniFile again("unused.ini");
    again.parse(ini.serialize());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.value("S", "v" + std::to_string(i)), values[i]) << i;
    // Values that need no quotes are written as they are, backslashes and all.
    EXPECT_NE(ini.serialize().find("\nv8=C:\\temp\\n\n"), std::string::npos);
}

TEST(IniFile, RefusesNamesALineCannotHold) {
    IniFile ini("unused.ini");
    for (const char* section : {"", "a]b", " a", "a\nb"})
        EXPECT_THROW(ini.setValue(section, "x", "1"), std::invalid_argument) << section;
    for (const char* name : {"", "a=b", "[a", ";a", "#a", "a ", "a\rb"})
        EXPECT_THROW(ini.setValue("S", name, "1"), std::invalid_argument) << name;
    EXPECT_FALSE(ini.changed());
}

TEST(IniFile, SavesWithTheChosenLineEndingAndKeepsPermissionsButNeverWritesThroughALink) {
    TempDir tmp;
    const std::string path = tmp.text("real/QvrTrayX.INI", "[Counter]\nQvrTray=1\n");
    ::chmod(path.c_str(), 0640);
    IniFile ini(path, LineEnding::CrLf);
    ini.load();
    ini.setValue("Counter", "QvrTray", "2");
    ini.setValue("QvrTray", "Qvr2", "/home/me/a b.txt");
    ini.save();
    EXPECT_FALSE(ini.changed());
    EXPECT_EQ(contentOf(path),
              "[Counter]\r\nQvrTray=2\r\n\r\n[QvrTray]\r\nQvr2=/home/me/a b.txt\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_EQ(namesIn(tmp / "real"), std::vector<std::string>{"QvrTrayX.INI"});

    // Whoever put a link in the file's place gets the link replaced, not its target written.
    const std::string target = tmp.text("elsewhere.ini", "[Other]\nA=1\n");
    fs::create_symlink(target, tmp / "real/link.ini");
    IniFile linked(tmp / "real/link.ini");
    linked.load();
    linked.setValue("Stats", "Rescued", "1");
    linked.save();
    EXPECT_EQ(contentOf(target), "[Other]\nA=1\n");
    EXPECT_FALSE(fs::is_symlink(tmp / "real/link.ini"));
    EXPECT_TRUE(contentOf(tmp / "real/link.ini").ends_with("[Stats]\nRescued=1\n"));

    // A first save makes the folder, and the new file is the user's alone.
    IniFile fresh(tmp / "new/folder/Vorsetta.ini");
    fresh.load();
    fresh.setValue("Stats", "Rescued", "1");
    fresh.save();
    EXPECT_EQ(contentOf(tmp / "new/folder/Vorsetta.ini"), "[Stats]\nRescued=1\n");
    ASSERT_EQ(::stat((tmp / "new/folder/Vorsetta.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600U);
}

// Lowers the largest file this process may write, so that a save fails half-way as it would
// on a full disk; also as root, who is not stopped by permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(IniFile, AFailedSaveKeepsTheOldFileWhole) {
    TempDir tmp;
    const std::string old = "[Position]\nLeft=1\n";
    const std::string path = tmp.text("Vorsetta.ini", old);
    IniFile ini(path);
    ini.load();
    ini.setValue("Position", "Left", "2");
    ini.setValue("Options", "EXT-1", std::string(8192, 'X'));
    try {
        const FileSizeLimit limit(4096);
        ini.save();
        FAIL() << "the save should have failed";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.sections(), (std::vector<std::string>{"Position", "Options"}));
        const std::string message = error.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("[Position], [Options]"), std::string::npos) << message;
    }
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"Vorsetta.ini"});
    EXPECT_TRUE(ini.changed());

    // Once there is room again, the same changes go through.
    ini.save();
    EXPECT_EQ(contentOf(path).substr(0, 18), "[Position]\nLeft=2\n");
}

TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
    TempDir tmp;
    // A folder where the file should be reads as "Is a directory", for root as for anyone.
    const std::string path = tmp.dir("Vorsetta.ini");
    IniFile ini(path);
    ini.load();
    EXPECT_EQ(ini.value("Position", "Left"), std::nullopt);
    ini.setValue("Position", "Left", "1");
    try {
        ini.save();
        FAIL() << "the save should have failed";
    } catch (const IniWriteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("[Position]"), std::string::npos) << message;
        EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
}

TEST(IniFile, AFifoInTheFilesPlaceIsNeitherWaitedForNorReplaced) {
    TempDir tmp;
    // An archive index in a scanned tree is anyone's file: a FIFO there must not hang the
    // window that reads it.
    const std::string path = tmp / "QvrTrayX.INI";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    IniFile ini(path, LineEnding::CrLf);
    auto loading = std::async(std::launch::async, [&ini] { ini.load(); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked reader go, so that the test fails instead of hanging.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        loading.wait();
        FAIL() << "load() waited for a writer of the FIFO";
    }
    EXPECT_EQ(ini.value("QvrTray", "f.doc"), std::nullopt);
    ini.setValue("QvrTray", "f.doc", "/home/user/f.doc");
    EXPECT_THROW(ini.save(), IniWriteError);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Nor is a device read without end (a link to /dev/zero), nor a file far too large to be an
// INI file read into memory; neither is replaced by a save.
TEST(IniFile, ADeviceOrAHugeFileInTheFilesPlaceIsNeitherReadNorReplaced) {
    TempDir tmp;
    const std::string device = tmp / "device.ini";
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    const std::string huge = tmp.text("huge.ini", "[Position]\nLeft=1\n");
    ASSERT_EQ(::truncate(huge.c_str(), IniFile::kMaxFileBytes + 1), 0);
    for (const std::string& path : {device, huge}) {
        IniFile ini(path);
        ini.load();
        EXPECT_EQ(ini.value("Position", "Left"), std::nullopt) << path;
        ini.setValue("Position", "Left", "2");
        EXPECT_THROW(ini.save(), IniWriteError) << path;
    }
    EXPECT_TRUE(fs::is_symlink(device));
    EXPECT_EQ(fs::file_size(huge), IniFile::kMaxFileBytes + 1);
    EXPECT_EQ(contentOf(huge).substr(0, 18), "[Position]\nLeft=1\n");
}

TEST(IniFile, AFolderThatCannotBeMadeFailsTheSave) {
    TempDir tmp;
    const std::string blocker = tmp.text("plain-file", "x");
    const std::string path = blocker + "/Brennick/Vorsetta.ini";
    IniFile ini(path);
    ini.load();
    ini.setValue("Stats", "Rescued", "3");
    try {
        ini.save();
        FAIL() << "the save should have failed";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()).find("Cannot write section [Stats] of " + path + ": "),
                  0U)
            << error.what();
    }
    EXPECT_EQ(contentOf(blocker), "x");
}

} // namespace
} // namespace vorsetta
