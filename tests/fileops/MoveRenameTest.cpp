/*
 * Runs moves and renames against real files and checks disk, records, list rows and messages
 * together, since a command has to keep all four in step. Each test builds a tree, scans it so
 * that records exist, may then alter the disk behind the scan's back, and runs one command through
 * the fixture's operations. File contents serve as identities: they show which file ended up under
 * a name, which an existence check could not.
 */
#include "FileOpsFixture.h"

#include "platform/MountTable.h"
#include "scan/DriveScanner.h"
#include "support/ModelLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorsetta::test {
namespace {

namespace fs = std::filesystem;

// Four outcomes in one command: a.txt moves plainly, b.txt meets a taken name and becomes "b
// (2).txt", c.txt no longer matches its record and stays, and here.txt is already in the target
// and stays without a message.
TEST_F(FileOpsFixture, AMoveFollowsTheDiskFileByFileAndATakenNameGetsANumber) {
    tmp.text("from/a.txt", "a");
    tmp.text("from/b.txt", "b");
    tmp.text("from/c.txt", "c");
    tmp.text("to/b.txt", "already there");
    tmp.text("to/here.txt", "here");
    scan();
    TFileInfo* b = file("from/b.txt");
    TFileInfo* here = file("to/here.txt");
    list(ws.lsvGreatest, {"from/a.txt", "from/b.txt", "from/c.txt", "to/here.txt"});
    // Rewritten after scan(), so the disk holds 22 bytes where the record was made from 1. Done
    // before the scan, the file would simply move.
    tmp.text("from/c.txt", "changed since the scan");

    ops.moveFiles({file("from/a.txt"), b, file("from/c.txt"), here}, *dir("to"));

    EXPECT_EQ(contentOf(tmp / "to/a.txt"), "a");
    EXPECT_EQ(contentOf(tmp / "to/b (2).txt"), "b");
    EXPECT_EQ(contentOf(tmp / "to/b.txt"), "already there");
    EXPECT_EQ(contentOf(tmp / "from/c.txt"), "changed since the scan");
    EXPECT_EQ(b->Dir, dir("to"));
    EXPECT_EQ(b->Name.view(), "b (2).txt");
    // Rows keep their order and show the new paths, because they refer to the same records, which
    // were updated in place.
    EXPECT_EQ(paths(ws.lsvGreatest),
              (std::vector<std::string>{"to/a.txt", "to/b (2).txt", "from/c.txt", "to/here.txt"}));
    // Only c.txt remains in "from"; "to" holds its two original files plus a.txt and "b (2).txt".
    EXPECT_EQ(dir("from")->Files.size(), 1U);
    EXPECT_EQ(dir("to")->Files.size(), 4U);
    ASSERT_EQ(prompts.Told.size(), 1U);
    EXPECT_NE(prompts.Told[0].find(tmp / "from/c.txt: changed since the scan"), std::string::npos);
}

// Files from more folders than a command keeps open at once all land in the target.
TEST_F(FileOpsFixture, AMoveFromManyFoldersPutsEveryFileInTheTarget) {
    // Each file has a folder and a name of its own, so no numbering occurs and f0 to f99 can be
    // checked by index.
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.push_back("from" + std::to_string(i) + "/f" + std::to_string(i));
    for (const std::string& name : names)
        tmp.text(name, name);
    tmp.dir("to");
    scan();
    std::vector<TFileInfo*> files;
    for (const std::string& name : names)
        files.push_back(file(name));

    ops.moveFiles(files, *dir("to"));
    // The streamed part is evaluated only when the check fails, so indexing the empty list does no
    // harm on success.
    EXPECT_TRUE(prompts.Told.empty()) << prompts.Told[0];
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(contentOf(tmp / ("to/f" + std::to_string(i))), names[i]);
}

// A folder on the way to the target is swapped for a link to another tree since the scan:
// the target's path now leads elsewhere, and nothing may land there.
TEST_F(FileOpsFixture, AMoveIntoAFolderThatIsNoLongerTheScannedOneMovesNothing) {
    tmp.text("src/f", "f");
    tmp.dir("x/t");
    tmp.dir("y/t");
    scan();
    TDirInfo* target = dir("x/t");
    TFileInfo* f = file("src/f");
    // The record still spells its path x/t, and that path still opens after the swap, but it
    // reaches y/t. A check that the folder merely exists would pass here.
    fs::rename(tmp / "x", tmp / "x.old");
    fs::create_directory_symlink(tmp / "y", tmp / "x");

    ops.moveFiles({f}, *target);
    EXPECT_EQ(contentOf(tmp / "src/f"), "f");
    EXPECT_FALSE(fs::exists(tmp / "y/t/f"));
    EXPECT_EQ(f->Dir, dir("src"));
    ASSERT_EQ(prompts.Told.size(), 1U);
    EXPECT_NE(prompts.Told[0].find(tmp / "src/f: the target folder changed since the scan"),
              std::string::npos)
        << prompts.Told[0];
}

TEST_F(FileOpsFixture, TheArchiveFolderTakesNoDropAndALineWithoutItsFileIsNamed) {
    tmp.text("a", "a");
    tmp.dir("Qvr Tray");
    tmp.dir("to");
    scan();
    EXPECT_FALSE(FileOperations::acceptsDrop(*dir("Qvr Tray")));
    EXPECT_TRUE(FileOperations::acceptsDrop(*dir("to")));
    // A null record stands for a line whose file is gone. It comes first, to show that it does not
    // stop the line after it from moving.
    ws.lstDoppi.add("      1 | gone", kColorSilver, nullptr);
    ws.lstDoppi.add("      1 | a", kColorSilver, file("a"));
    ops.moveLines(ws.lstDoppi, {0, 1}, *dir("to"));
    // The message ends with the line's own text, leading spaces included.
    EXPECT_EQ(prompts.Told,
              std::vector<std::string>{"Sorry cannot move a deleted file:       1 | gone"});
    EXPECT_EQ(contentOf(tmp / "to/a"), "a");
}

TEST_F(FileOpsFixture, AMoveToAnotherFileSystemCopiesAndTheRecordFollows) {
    Tmpfs other;
    if (!other.ok())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    tmp.text("big.bin", std::string(100000, 'b'));
    other.dir().dir("in");
    // Both roots are scanned into one model, so that the source file and the target folder have
    // records the move can relate.
    ws.releaseModel();
    DriveScanner scanner(ws.Model, readMountTable(), nullptr);
    ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}, {other.path(), true}}), ScanOutcome::Done);
    TFileInfo* big = file("big.bin");
    TDirInfo* in = nodeAt(ws.Model, other.dir() / "in");
    ASSERT_NE(in, nullptr);

    ops.moveFiles({big}, *in);
    EXPECT_TRUE(prompts.Told.empty()) << prompts.Told[0];
    EXPECT_FALSE(fs::exists(tmp / "big.bin"));
    EXPECT_EQ(contentOf(other.dir() / "in/big.bin"), std::string(100000, 'b'));
    EXPECT_EQ(big->Dir, in);
    // The copy is a new inode: the record knows it, so the next command finds it unchanged.
    prompts.YesNo = {true};
    // The list is emptied first so that the moved file is row 0, the one marked for deletion.
    ws.lsvFiles.clear();
    ws.lsvFiles.add(big);
    ws.lsvFiles.setMarked(0, true);
    ops.LsvDelete(ws.lsvFiles);
    EXPECT_TRUE(prompts.Told.empty()) << prompts.Told[0];
    EXPECT_FALSE(fs::exists(other.dir() / "in/big.bin"));
}

// Rename answers, each on a fresh marked file "a.txt" beside a taken "taken.txt".
TEST_F(FileOpsFixture, RenameTakesEachAnswerAsTheDiskAllows) {
    // The mark tells whether a rename was carried out: it is cleared on success and stays after a
    // cancel, an unchanged name or a refusal, so the row can be tried again.
    struct Case {
        std::optional<std::string> Answer;
        const char* NameAfter; // of the record, and on disk
        bool StaysMarked;
        bool Tells;
    };
    const Case cases[] = {
        {"A.TXT", "A.TXT", false, false}, // only the case changes: carried out
        {"a.txt", "a.txt", true, false},  // the same text: skipped
        {std::nullopt, "a.txt", true, false}, {"", "a.txt", true, true},
        {"sub/x", "a.txt", true, true},       {"taken.txt", "a.txt", true, true}, // never replaced
    };
    for (const Case& c : cases) {
        // The folder is rebuilt for each case, since the first one leaves A.TXT behind in place of
        // a.txt.
        fs::remove_all(tmp.path() + "/w");
        tmp.text("w/a.txt", "mine");
        tmp.text("w/taken.txt", "theirs");
        scan();
        ws.lsvLink.clear();
        list(ws.lsvLink, {"w/a.txt"}, true);
        list(ws.lsvGreatest, {"w/a.txt"});
        // Assigned in place, so the prompter that ops was built with is the one that loses its old
        // messages and answers.
        prompts = CoreScript();
        prompts.Lines = {c.Answer};
        ops.LsvRename(ws.lsvLink);
        const std::string label = c.Answer.value_or("(cancel)");
        // Title, label and initial text joined by bars: the prompt starts out with the current
        // name.
        EXPECT_EQ(prompts.Asked, std::vector<std::string>{"Rename|From: a.txt  To:|a.txt"});
        EXPECT_EQ(ws.lsvLink[0].File->Name.view(), c.NameAfter) << label;
        EXPECT_EQ(contentOf(tmp / ("w/" + std::string(c.NameAfter))), "mine") << label;
        EXPECT_EQ(contentOf(tmp / "w/taken.txt"), "theirs") << label;
        EXPECT_EQ(ws.lsvLink[0].Marked, c.StaysMarked) << label;
        EXPECT_EQ(!prompts.Told.empty(), c.Tells) << label;
    }
}

// A marked row in the archive folder is passed over before any question is asked, while a checked
// line elsewhere is renamed, unchecked and given a new text.
TEST_F(FileOpsFixture, RenameSkipsTheArchiveFolderInAReportListAndUnchecksAGroupLine) {
    tmp.text("Qvr Tray/Qvr1", "archived");
    tmp.text("b", "b");
    scan();
    list(ws.lsvGreatest, {"Qvr Tray/Qvr1"}, true);
    ops.LsvRename(ws.lsvGreatest);
    EXPECT_TRUE(prompts.Asked.empty());

    const std::int64_t line = ws.lstSameName.add("B", kColorSilver, file("b"));
    ws.lstSameName.setItemState(line, kItemChecked);
    prompts.Lines = {"c"};
    ops.LstRename(ws.lstSameName);
    EXPECT_EQ(contentOf(tmp / "c"), "b");
    EXPECT_EQ(ws.lstSameName.ItemState(line), kItemUnchecked);
    // The line was added as plain "B", so finding the folder's path in it proves that the text was
    // rebuilt.
    EXPECT_NE(ws.lstSameName.text(line).find(tmp.path()), std::string::npos);
}

} // namespace
} // namespace vorsetta::test
