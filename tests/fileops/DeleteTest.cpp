/*
 * Runs the delete commands on a real temporary tree, then compares the trash, the model, the lists
 * and the count of rescued bytes. A test writes files, calls scan() so that the commands have
 * records to work on, marks rows or picks a folder, and queues the answers in prompts.YesNo before
 * the command asks. Some tests change the disk after scan() to set it apart from the model.
 * FRescuedBytes adds up over the commands of a test, even across a new scan, so later expectations
 * include the earlier sums.
 */
#include "FileOpsFixture.h"

#include "fileops/ModelUpdates.h"
#include "model/FilePath.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

namespace vorsetta::test {
namespace {

namespace fs = std::filesystem;

// Compares addresses and does not look into the record, so it can be asked about a file whose
// record the delete has dropped.
bool inModel(const Workspace& ws, const TFileInfo* file) {
    const auto& all = ws.Model.AllFiles;
    return std::find(all.begin(), all.end(), file) != all.end();
}

TEST_F(FileOpsFixture, DeletingTwoMarkedFilesAsksWithTheirTotalAndTakesThemFromEveryList) {
    tmp.file("a.log", 1000);
    tmp.file("b.tmp", 2500);
    tmp.file("c.txt", 10);
    scan();
    list(ws.lsvFiles, {"a.log", "b.tmp", "c.txt"});
    // The same files, unmarked, in lists the command is not given: their rows must go as well.
    list(ws.lsvGreatest, {"b.tmp", "a.log"});
    list(ws.lsvTemporary, {"b.tmp"});
    ws.lsvFiles.setMarked(0, true);
    ws.lsvFiles.setMarked(1, true);
    TFileInfo* a = file("a.log");
    TFileInfo* b = file("b.tmp");
    TDirInfo* root = dir("");

    // The answer no comes first and must leave the files and rows as they were, so the same marks
    // serve for the yes below. The total is 1000 + 2500 = 3500, as c.txt is not marked.
    prompts.YesNo = {false};
    ops.LsvDelete(ws.lsvFiles);
    ASSERT_EQ(prompts.Asked,
              std::vector<std::string>{
                  "I will delete 2 files for a total of 3500 bytes. Are you sure ?"});
    EXPECT_TRUE(fs::exists(tmp / "a.log"));
    EXPECT_EQ(ws.lsvFiles.size(), 3U);

    prompts.YesNo = {true};
    ops.LsvDelete(ws.lsvFiles);
    EXPECT_EQ(ws.FRescuedBytes, 3500U);
    EXPECT_EQ(trashed(), (std::vector<std::string>{"a.log", "b.tmp"}));
    EXPECT_FALSE(fs::exists(tmp / "a.log"));
    EXPECT_EQ(paths(ws.lsvFiles), std::vector<std::string>{"c.txt"});
    EXPECT_TRUE(ws.lsvGreatest.empty());
    EXPECT_TRUE(ws.lsvTemporary.empty());
    EXPECT_FALSE(inModel(ws, a));
    EXPECT_FALSE(inModel(ws, b));
    EXPECT_EQ(root->Files.size(), 1U);
    EXPECT_EQ(root->Size, 3510U); // folder totals keep their scan values
    EXPECT_TRUE(prompts.Told.empty());
}

TEST_F(FileOpsFixture, WithNothingMarkedAReportListAsksNothingAndAGroupListAsksAboutNone) {
    tmp.file("a", 5);
    scan();
    list(ws.lsvFiles, {"a"});
    ops.LsvDelete(ws.lsvFiles);
    EXPECT_TRUE(prompts.Asked.empty());
    ws.lstDoppi.add("line", kColorSilver, file("a"));
    ops.LstDelete(ws.lstDoppi);
    EXPECT_EQ(prompts.Asked, std::vector<std::string>{
                                 "I will delete 0 files for a total of 0 bytes. Are you sure ?"});
}

TEST_F(FileOpsFixture, AFileChangedOrGoneSinceTheScanIsLeftMarkedAndNamedOnce) {
    tmp.file("changed.txt", 100);
    tmp.file("gone.txt", 100);
    tmp.file("same.txt", 100);
    scan();
    list(ws.lsvFiles, {"changed.txt", "gone.txt", "same.txt"}, true);
    // One byte more than the scan saw is enough to keep the file out of the trash. Only same.txt
    // goes, hence 100 bytes rescued and one message that names the other two.
    tmp.file("changed.txt", 101);
    fs::remove(tmp / "gone.txt");

    prompts.YesNo = {true};
    ops.LsvDelete(ws.lsvFiles);
    EXPECT_EQ(trashed(), std::vector<std::string>{"same.txt"});
    EXPECT_EQ(contentOf(tmp / "changed.txt").size(), 101U);
    EXPECT_EQ(paths(ws.lsvFiles), (std::vector<std::string>{"changed.txt", "gone.txt"}));
    EXPECT_TRUE(ws.lsvFiles[0].Marked);
    EXPECT_EQ(ws.FRescuedBytes, 100U);
    ASSERT_EQ(prompts.Told.size(), 1U);
    EXPECT_NE(prompts.Told[0].find(tmp / "changed.txt: changed since the scan"), std::string::npos);
    EXPECT_NE(prompts.Told[0].find(tmp / "gone.txt: vanished since the scan"), std::string::npos);
}

// A folder we may not write keeps its file: the model drops exactly the files that went.
// Run as "nobody" in a child, since root may write anywhere.
TEST_F(FileOpsFixture, APartialTrashFailureDropsOnlyWhatWent) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the tree to nobody";
    tmp.file("mine/free.txt", 10);
    tmp.file("locked/held.txt", 20);
    scan();
    list(ws.lsvFiles, {"mine/free.txt", "locked/held.txt"}, true);
    const uid_t nobody = 65534;
    // "locked" and its file stay with root. Taking a file out needs write access to its folder, so
    // only free.txt can go; the home is handed over because the trash lies in it.
    for (const std::string& p : {tmp.path(), tmp / "mine", tmp / "mine/free.txt", home.path()})
        ASSERT_EQ(::chown(p.c_str(), nobody, nobody), 0);
    ::chmod(tmp.path().c_str(), 0755);
    ::chmod((tmp / "locked").c_str(), 0755); // root's, so nobody cannot take the file out

    // What the child changes in the model and lists is lost to this process, so it sends back one
    // string: bytes rescued, rows left, whether the held file is still in the model, and the first
    // message. The trash is on the disk and can be checked from here.
    const std::string result = inChildProcess([&]() -> std::string {
        if (!test::becomeNobody())
            return "cannot become nobody";
        prompts.YesNo = {true};
        ops.LsvDelete(ws.lsvFiles);
        std::string outcome = std::to_string(ws.FRescuedBytes) + "|";
        for (const std::string& p : paths(ws.lsvFiles))
            outcome += p + ",";
        outcome += "|" + std::to_string(inModel(ws, file("locked/held.txt")));
        return outcome + "|" + (prompts.Told.empty() ? std::string() : prompts.Told[0]);
    });
    EXPECT_TRUE(
        result.starts_with("10|locked/held.txt,|1|These files were not sent to the trash:\n" +
                           tmp / "locked/held.txt: "))
        << result;
    EXPECT_EQ(trashed(), std::vector<std::string>{"free.txt"});
    EXPECT_TRUE(fs::exists(tmp / "locked/held.txt"));
}

TEST_F(FileOpsFixture, TheTreeDeleteTrashesTheFolderWholeAndRefusesRootsAndTheArchive) {
    tmp.file("keep.txt", 1);
    tmp.file("old/a", 1048576);
    tmp.file("old/deep/b", 262144);
    tmp.file("old/deep/c", 262144);
    tmp.dir("Qvr Tray");
    scan();
    list(ws.lsvGreatest, {"old/a", "old/deep/b", "keep.txt"});
    TDirInfo* old = dir("old");
    TDirInfo* root = dir("");

    prompts.YesNo = {true};
    ops.deleteDirectory(*old);
    // 1048576 + 2 * 262144 = 1572864 bytes, which is 1.5 times 1048576.
    EXPECT_EQ(prompts.Asked.back(),
              "I will delete 3 files for a total of 1.5 MegaBytes. Are you sure ?");
    EXPECT_EQ(trashed(), std::vector<std::string>{"old"});
    EXPECT_EQ(contentOf(home / "Trash/files/old/deep/c").size(), 262144U);
    EXPECT_EQ(ws.FRescuedBytes, 1572864U);
    EXPECT_EQ(paths(ws.lsvGreatest), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(ws.Model.AllFiles.size(), 1U);
    EXPECT_EQ(root->Children.size(), 1U); // only the archive folder is left
    // Still the scan's count: keep.txt and the three files that went.
    EXPECT_EQ(root->FileCount, 4);

    // A folder some of whose files went before counts only what is left of it.
    tmp.file("again/x", 1048576);
    tmp.file("again/y", 1048576);
    scan();
    ws.lsvFiles.clear();
    list(ws.lsvFiles, {"again/x"}, true);
    // One answer for each of the two commands below.
    prompts.YesNo = {true, true};
    ops.LsvDelete(ws.lsvFiles);
    ops.deleteDirectory(*dir("again"));
    // A count kept from the scan would say 2; with x gone, only y is asked about.
    EXPECT_EQ(prompts.Asked.back(),
              "I will delete 1 files for a total of 1.0 MegaBytes. Are you sure ?");
    EXPECT_EQ(ws.FRescuedBytes, 1572864U + 2 * 1048576U);
    prompts.Asked.clear();

    // Both are refused with a message before any question is put, so no answers are queued.
    ops.deleteDirectory(*dir(""));
    ops.deleteDirectory(*dir("Qvr Tray"));
    EXPECT_EQ(prompts.Told.size(), 2U);
    EXPECT_TRUE(fs::exists(tmp / "Qvr Tray"));
    EXPECT_TRUE(prompts.Asked.empty());
}

// A name of an inode that has other names frees no bytes: only the last name does.
TEST_F(FileOpsFixture, HardLinksCountAsRescuedOnlyWhenTheirLastNameGoes) {
    const auto link = [this](const std::string& from, const std::string& to) {
        ASSERT_EQ(::link((tmp / from).c_str(), (tmp / to).c_str()), 0) << to;
    };
    tmp.file("a", 1000);
    link("a", "b");
    tmp.file("old/outside", 2000); // keeps a name outside the folder
    link("old/outside", "kept");
    tmp.file("old/p", 3000); // both names inside the folder
    tmp.dir("old/sub");
    link("old/p", "old/sub/q");
    tmp.file("old/plain", 10);
    scan();

    prompts.YesNo = {true, true, true};
    list(ws.lsvFiles, {"a"}, true);
    ops.LsvDelete(ws.lsvFiles);
    // b still names the data, so sending a away frees nothing.
    EXPECT_EQ(ws.FRescuedBytes, 0U);
    list(ws.lsvFiles, {"b"}, true);
    ops.LsvDelete(ws.lsvFiles);
    // a lies in the trash and no longer counts as a name, so b is the last one and brings the 1000
    // bytes.
    EXPECT_EQ(ws.FRescuedBytes, 1000U);

    ops.deleteDirectory(*dir("old"));
    // Told[0] is read only when the expectation fails, so an empty Told does no harm here.
    EXPECT_TRUE(prompts.Told.empty()) << prompts.Told[0];
    EXPECT_EQ(trashed(), (std::vector<std::string>{"a", "b", "old"}));
    // In "old", p and sub/q are one inode and count 3000 once, and plain adds 10. The 2000 of
    // outside are left out because "kept" still names them.
    EXPECT_EQ(ws.FRescuedBytes, 1000U + 3000U + 10U);
}

// A file system mounted below the folder is none of the folder's: the scan never entered it,
// and in the trash it would go when the trash is emptied.
TEST_F(FileOpsFixture, TheTreeDeleteRefusesAFolderWithAFileSystemMountedBelowIt) {
    tmp.file("old/a", 10);
    tmp.dir("old/deep/mnt");
    scan();
    Tmpfs mounted;
    if (!mounted.ok())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    mounted.dir().text("theirs.txt", "not seen by the scan");
    // Bound after the scan, so the model holds no sign of it and the command has to find it on the
    // disk.
    ASSERT_EQ(
        ::mount(mounted.path().c_str(), (tmp / "old/deep/mnt").c_str(), nullptr, MS_BIND, nullptr),
        0);
    prompts.YesNo = {true};
    ops.deleteDirectory(*dir("old"));
    // Read while the mount is in place, since the file is seen only through it. Both places are
    // then unmounted, because a folder moved in spite of the mount would have taken it along, and
    // before the ASSERT below, which leaves the test when it fails.
    const bool stayed = fs::exists(tmp / "old/deep/mnt/theirs.txt");
    ::umount2((tmp / "old/deep/mnt").c_str(), MNT_DETACH);
    ::umount2((home / "Trash/files/old/deep/mnt").c_str(), MNT_DETACH);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(trashed().empty());
    EXPECT_NE(dir("old"), nullptr);
    EXPECT_EQ(ws.FRescuedBytes, 0U);
    ASSERT_EQ(prompts.Told.size(), 1U);
    EXPECT_NE(prompts.Told[0].find(tmp / "old/deep/mnt"), std::string::npos) << prompts.Told[0];
}

// A folder of many folders: the command opens more of them than it keeps open at once, and
// the folder it sends to the trash must still be the one it looked at first. Each of them
// holds a folder of the same name, which must not go in its place.
TEST_F(FileOpsFixture, TheTreeDeleteOfAFolderOfManyFoldersTrashesThatFolder) {
    char name[8];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(name, sizeof name, "s%02d", i);
        tmp.file("old/" + std::string(name) + "/f", 1);
        // A lookup of "old" that starts from one of these folders by mistake would find this one.
        tmp.dir("old/" + std::string(name) + "/old");
    }
    scan();
    prompts.YesNo = {true};
    ops.deleteDirectory(*dir("old"));
    EXPECT_TRUE(prompts.Told.empty()) << prompts.Told[0];
    EXPECT_FALSE(fs::exists(tmp / "old"));
    EXPECT_EQ(trashed(), std::vector<std::string>{"old"});
    // An inner folder would show up in the trash as "old" too; finding s64/old below it proves
    // that the outer one went.
    EXPECT_TRUE(fs::exists(home / "Trash/files/old/s64/old"));
}

TEST_F(FileOpsFixture, RecycleFileNamesThePathsThatStayed) {
    tmp.file("a", 1);
    // Works on bare paths, with no scan or list before it, and returns those that did not go; the
    // missing one does not hold up the other.
    const std::vector<NotTrashed> stayed = ops.RecycleFile({tmp / "a", tmp / "missing"});
    ASSERT_EQ(stayed.size(), 1U);
    EXPECT_EQ(stayed[0].Path, tmp / "missing");
    EXPECT_EQ(trashed(), std::vector<std::string>{"a"});
}

} // namespace
} // namespace vorsetta::test
