#include "FileOpsFixture.h"

#include "fileops/FolderAccess.h"
#include "fileops/FreedesktopTrash.h"
#include "support/Environment.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta::test {
namespace {

namespace fs = std::filesystem;

bool haveTrashCli() {
    return ::access("/usr/bin/trash-list", X_OK) == 0 &&
           ::access("/usr/bin/trash-restore", X_OK) == 0;
}

// Trashes tmp/relative through `trash`; the reason it stayed, empty when it went.
std::string trashAt(FreedesktopTrash& trash, const TempDir& tmp, const std::string& relative) {
    const std::string path = tmp / relative;
    const std::size_t slash = path.rfind('/');
    const FileHandle folder = openFolder(path.substr(0, slash));
    return trash.trash(folder.get(), path.substr(slash + 1), path);
}

TEST(TrashInfo, EncodesThePathFromItsBytesAndDatesInLocalTime) {
    std::string info;
    {
        Environment env;
        env.set("TZ", "XYZ-1"); // an hour east of Greenwich
        ::tzset();
        info = FreedesktopTrash::trashInfo("/tmp/a b/caf\xc3\xa9%+\xff~_-.", 1700000000);
    }
    ::tzset();
    EXPECT_EQ(info, "[Trash Info]\nPath=/tmp/a%20b/caf%C3%A9%25%2B%FF~_-.\n"
                    "DeletionDate=2023-11-14T23:13:20\n");
}

TEST(Trash, HomeTrashTakesTheFileAfterItsInfoAndNeverReusesAName) {
    TempDir tmp;
    FreedesktopTrash trash(tmp / "data/Trash");
    tmp.text("one/report.txt", "first");
    tmp.text("two/report.txt", "second");

    ASSERT_EQ(trashAt(trash, tmp, "one/report.txt"), "");
    ASSERT_EQ(trashAt(trash, tmp, "two/report.txt"), "");

    EXPECT_FALSE(fs::exists(tmp / "one/report.txt"));
    EXPECT_EQ(contentOf(tmp / "data/Trash/files/report.txt"), "first");
    EXPECT_EQ(contentOf(tmp / "data/Trash/files/report.txt.2"), "second");
    const std::string info = contentOf(tmp / "data/Trash/info/report.txt.2.trashinfo");
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + tmp.path() + "/two/report.txt\n")) << info;
    EXPECT_EQ((fs::status(tmp / "data/Trash/info").permissions() & fs::perms::all),
              fs::perms::owner_all);
}

// A tmpfs of its own as the file's file system, and a home trash on another device.
struct OtherFileSystem : ::testing::Test {
    Tmpfs other;
    TempDir home;
    FreedesktopTrash trash{home / "Trash"};
    const std::string uid = std::to_string(::geteuid());
    const std::string top = other.path();

    void SetUp() override {
        if (!other.ok())
            GTEST_SKIP() << "mounting a tmpfs needs root";
    }
};

TEST_F(OtherFileSystem, AFileNoTrashOnItsDeviceTakesStaysAndSaysWhy) {
    // No shared .Trash, and a file where .Trash-$uid would go: the home trash is on another
    // device, so the file has nowhere to go and must stay, neither copied nor removed.
    other.dir().text("keep.txt", "keep");
    other.dir().text(".Trash-" + uid, "in the way");
    const std::string why = trashAt(trash, other.dir(), "keep.txt");
    EXPECT_NE(why.find("no trash folder"), std::string::npos) << why;
    EXPECT_EQ(contentOf(other.dir() / "keep.txt"), "keep");
    EXPECT_FALSE(fs::exists(home / "Trash/files/keep.txt"));
}

TEST_F(OtherFileSystem, AnotherFileSystemUsesItsOwnTopTrash) {
    other.dir().text("dir/a.txt", "on tmpfs");
    other.dir().text("dir/b.txt", "also");

    // No $topdir/.Trash: $topdir/.Trash-$uid, made private, with a path relative to the top.
    const FileHandle dir = openFolder(top + "/dir");
    ASSERT_EQ(trash.trash(dir.get(), "a.txt", top + "/dir/a.txt"), "");
    EXPECT_EQ(contentOf(top + "/.Trash-" + uid + "/files/a.txt"), "on tmpfs");
    EXPECT_TRUE(contentOf(top + "/.Trash-" + uid + "/info/a.txt.trashinfo")
                    .starts_with("[Trash Info]\nPath=dir/a.txt\n"));
    EXPECT_EQ(fs::status(top + "/.Trash-" + uid).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(home / "Trash/files/a.txt"));

    // A shared $topdir/.Trash with the sticky bit: its $uid folder.
    ::mkdir((top + "/.Trash").c_str(), 01777);
    ::chmod((top + "/.Trash").c_str(), 01777);
    ASSERT_EQ(trash.trash(dir.get(), "b.txt", top + "/dir/b.txt"), "");
    EXPECT_EQ(contentOf(top + "/.Trash/" + uid + "/files/b.txt"), "also");
}

TEST_F(OtherFileSystem, SharedTopTrashWithoutTheStickyBitOrAsALinkIsPassedOver) {
    for (const bool asLink : {false, true}) {
        fs::remove_all(top + "/.Trash");
        fs::remove_all(top + "/.Trash-" + uid);
        if (asLink) {
            ::mkdir((top + "/elsewhere").c_str(), 01777);
            ::chmod((top + "/elsewhere").c_str(), 01777);
            fs::create_directory_symlink(top + "/elsewhere", top + "/.Trash");
        } else {
            ::mkdir((top + "/.Trash").c_str(), 0777);
        }
        other.dir().text("c.txt", "c");
        const FileHandle dir = openFolder(top);
        ASSERT_EQ(trash.trash(dir.get(), "c.txt", top + "/c.txt"), "");
        EXPECT_TRUE(fs::exists(top + "/.Trash-" + uid + "/files/c.txt")) << asLink;
        EXPECT_FALSE(fs::exists(top + "/.Trash/" + uid)) << asLink;
    }
}

// trash-cli, a real client of the trash: it lists what we trashed with the original path
// and the date, and puts it back byte for byte. (trash-cli itself cannot handle names that
// are no UTF-8; those are checked below against the trash's own format.)
TEST(Trash, TrashCliListsAndRestoresWhatWeTrashed) {
    if (!haveTrashCli())
        GTEST_SKIP() << "trash-cli is not installed (scripts/test installs it)";
    TempDir tmp;
    FreedesktopTrash trash(tmp / "data/Trash");
    const std::string binary = std::string("bin\0\x01\xff", 5) + std::string(3000, 'z');
    tmp.text("docs/caf\xc3\xa9 notes.txt", binary);
    tmp.text("docs/plain.txt", "plain");
    ASSERT_EQ(trashAt(trash, tmp, "docs/caf\xc3\xa9 notes.txt"), "");
    ASSERT_EQ(trashAt(trash, tmp, "docs/plain.txt"), "");

    const std::vector<std::string> env{"XDG_DATA_HOME=" + tmp / "data", "TRASH_CLI_NO_COLOR=1"};
    const ProcessResult listed = runProcess("/usr/bin/trash-list", {}, env);
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    EXPECT_NE(listed.Out.find(std::string(today) + " "), std::string::npos) << listed.Out;
    EXPECT_NE(listed.Out.find(tmp / "docs/caf\xc3\xa9 notes.txt"), std::string::npos) << listed.Out;

    // trash-restore asks which of the files trashed below the current folder to put back.
    for (int i = 0; i < 2; ++i) {
        const ProcessResult restored = runProcess(
            "/bin/sh", {"-c", "cd \"$1\" && echo 0 | /usr/bin/trash-restore", "sh", tmp / "docs"},
            env);
        ASSERT_EQ(restored.ExitCode, 0) << restored.Out << restored.Err;
    }
    EXPECT_EQ(contentOf(tmp / "docs/caf\xc3\xa9 notes.txt"), binary);
    EXPECT_EQ(contentOf(tmp / "docs/plain.txt"), "plain");
}

TEST(Trash, ANameThatIsNoUtf8KeepsItsBytes) {
    TempDir tmp;
    FreedesktopTrash trash(tmp / "data/Trash");
    tmp.text("raw\xe9\x80.bin", "latin-1 name");
    ASSERT_EQ(trashAt(trash, tmp, "raw\xe9\x80.bin"), "");
    EXPECT_EQ(contentOf(tmp / "data/Trash/files/raw\xe9\x80.bin"), "latin-1 name");
    const std::string info = contentOf(tmp / "data/Trash/info/raw\xe9\x80.bin.trashinfo");
    EXPECT_NE(info.find("Path=" + tmp.path() + "/raw%E9%80.bin\n"), std::string::npos) << info;
}

} // namespace
} // namespace vorsetta::test
