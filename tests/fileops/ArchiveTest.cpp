/*
 * Moves files into the "Qvr Tray" folder under numbered names and brings them back, on a real
 * temporary tree. A test writes files, calls scan() so that the model has records for them, and
 * runs the archive command on a list; then it compares the disk, the index text, the model and the
 * messages. One command serves both ways: a row outside the tray is archived, a row inside it is
 * restored to the path the index holds for its number.
 */
#include "FileOpsFixture.h"

#include "model/FilePath.h"
#include "workspace/WorkspaceObserver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorsetta::test {
namespace {

namespace fs = std::filesystem;

// archive() empties the list first, so a row that an earlier command left there cannot take part
// again, and then adds its files as marked rows.
struct Archive : FileOpsFixture {
    std::string index() const { return contentOf(tmp / "Qvr Tray/QvrTrayX.INI"); }
    TDirInfo* tray() const { return dir("Qvr Tray"); }
    void archive(const std::vector<std::string>& files) {
        ws.lsvGreatest.clear();
        list(ws.lsvGreatest, files, true);
        ops.LsvArchive(ws.lsvGreatest);
    }
};

TEST_F(Archive, FilesGetNumbersFromTheCounterAndTheIndexRemembersWhereTheyCameFrom) {
    tmp.text("docs/report.doc", "report");
    tmp.text("docs/old/setup.log", "log");
    tmp.text("c.txt", "c");
    scan();
    // Taken before the command, to show below that this same record moves to the tray under its
    // new name.
    TFileInfo* report = file("docs/report.doc");
    list(ws.lsvFiles, {"docs/report.doc"});
    int added = 0;
    struct Counter : WorkspaceObserver {
        int* Added;
        explicit Counter(int* a) : Added(a) {}
        void workspaceChanged(const WorkspaceChange& c) override {
            *Added += c.What == WorkspaceChange::NodeAdded;
        }
    } counter(&added);
    // Added after scan(), so that only nodes the command itself adds are counted.
    ws.addObserver(counter);

    archive({"docs/report.doc", "docs/old/setup.log", "c.txt"});
    ws.removeObserver(counter);

    // The numbers follow the order of the rows, and the counter holds the last one given, here 3.
    EXPECT_EQ(index(),
              "[Counter]\r\nQvrTray=3\r\n\r\n[QvrTray]\r\nQvr1=" + tmp / "docs/report.doc" +
                  "\r\nQvr2=" + tmp / "docs/old/setup.log" + "\r\nQvr3=" + tmp / "c.txt" + "\r\n");
    EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr1"), "report");
    EXPECT_FALSE(fs::exists(tmp / "docs/report.doc"));
    EXPECT_TRUE(ws.lsvGreatest.empty());
    EXPECT_TRUE(ws.lsvFiles.empty());
    // One node "Qvr Tray" under the root, with the archive image, holding the records.
    EXPECT_EQ(added, 1);
    ASSERT_EQ(tray()->Parent, dir(""));
    EXPECT_TRUE(tray()->IsArchive);
    EXPECT_EQ(tray()->ImageIndex, kImageArchive);
    EXPECT_EQ(tray()->Text, "Qvr Tray");
    EXPECT_EQ(report->Dir, tray());
    EXPECT_EQ(report->Name.view(), "Qvr1");
    EXPECT_EQ(tray()->Files.size(), 3U);
    EXPECT_TRUE(dir("docs")->Files.empty());
    // An archived file still takes its room on the disk, so nothing counts as rescued.
    EXPECT_EQ(ws.FRescuedBytes, 0U);
}

TEST_F(Archive, RestoreGivesTheNameBackAndTheNumberIsNeverGivenAgain) {
    tmp.text("a", "A");
    tmp.text("sub/b\xe9", "B"); // a name that is no UTF-8 goes and comes back as it was
    tmp.text("c", "C");
    scan();
    TFileInfo* b = file("sub/b\xe9");
    archive({"a", "sub/b\xe9", "c"});
    ASSERT_EQ(b->Name.view(), "Qvr2");

    // Restoring from the Files list of the archive folder: the row goes.
    ws.lsvFiles.clear();
    list(ws.lsvFiles, {"Qvr Tray/Qvr2"}, true);
    ops.LsvArchive(ws.lsvFiles);
    EXPECT_TRUE(ws.lsvFiles.empty());
    EXPECT_EQ(contentOf(tmp / "sub/b\xe9"), "B");
    EXPECT_EQ(b->Dir, dir("sub"));
    EXPECT_EQ(b->Name.view(), "b\xe9");
    EXPECT_EQ(index().find("Qvr2="), std::string::npos);

    tmp.text("d", "D");
    // d needs a record first. Qvr2 is free again by now, yet the counter still stands at 3, so d
    // gets 4.
    scan();
    archive({"d"});
    EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr4"), "D");
    EXPECT_NE(index().find("QvrTray=4\r\n"), std::string::npos);
}

TEST_F(Archive, ALostIndexRestartsTheNumbersSkippingTakenOnesAndRestoreSaysSo) {
    tmp.text("a", "A");
    tmp.text("b", "B");
    scan();
    archive({"a"});
    fs::remove(tmp / "Qvr Tray/QvrTrayX.INI");
    archive({"b"}); // Qvr1 is taken: the number is spent and the file stays
    EXPECT_EQ(contentOf(tmp / "b"), "B");
    ASSERT_EQ(prompts.Told.size(), 1U);
    EXPECT_NE(prompts.Told[0].find(tmp / "b: "), std::string::npos);
    // The failed try left the counter at 1, so this one takes Qvr2.
    archive({"b"});
    EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr2"), "B");

    // The new index does not know where Qvr1 came from, so the file and its row stay.
    list(ws.lsvFiles, {"Qvr Tray/Qvr1"}, true);
    ops.LsvArchive(ws.lsvFiles);
    EXPECT_EQ(prompts.Told.back(), "Cannot restore the file becouse the index file is lost.");
    EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr1"), "A");
    EXPECT_EQ(ws.lsvFiles.size(), 1U);
}

TEST_F(Archive, RestoreNeverReplacesAFileThatTookTheOriginalName) {
    tmp.text("a", "old");
    scan();
    archive({"a"});
    // Written after the scan, so the model has no record of it: only a look at the disk finds the
    // name taken.
    tmp.text("a", "new");
    list(ws.lsvFiles, {"Qvr Tray/Qvr1"}, true);
    ops.LsvArchive(ws.lsvFiles);
    EXPECT_EQ(prompts.Told,
              std::vector<std::string>{
                  "Cannot restore the file becouse a file with the same name exists."});
    EXPECT_EQ(contentOf(tmp / "a"), "new");
    EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr1"), "old");
    EXPECT_EQ(ws.lsvFiles.size(), 1U);
}

// An index that someone else wrote, naming a place outside the drive's tree, or inside it
// through a link or "..": the file stays archived.
TEST_F(Archive, RestoreGoesOnlyBelowTheRootTheFileCameFromAndThroughNoLink) {
    TempDir outside;
    fs::create_directory_symlink(outside.path(), tmp / "link");
    tmp.dir("docs");
    // In turn: plainly outside, through the link, through ".." and then the link, and a sibling
    // whose path starts with the same characters as the root, which a bare comparison of prefixes
    // would let pass.
    const std::string paths[] = {outside / "evil", tmp / "link/evil", tmp / "docs/../link/evil",
                                 tmp.path() + "-sibling/evil"};
    for (const std::string& original : paths) {
        tmp.text("Qvr Tray/Qvr1", "planted");
        tmp.text("Qvr Tray/QvrTrayX.INI",
                 "[Counter]\r\nQvrTray=1\r\n[QvrTray]\r\nQvr1=" + original + "\r\n");
        scan();
        // Forgets the messages of the round before, since exactly one is expected for each path.
        prompts = CoreScript();
        archive({"Qvr Tray/Qvr1"});
        EXPECT_EQ(contentOf(tmp / "Qvr Tray/Qvr1"), "planted") << original;
        EXPECT_FALSE(fs::exists(outside / "evil")) << original;
        EXPECT_EQ(prompts.Told, std::vector<std::string>{"Error restoring " +
                                                         tmp / "Qvr Tray/Qvr1" + " to " + original})
            << original;
        fs::remove(outside / "evil");
    }
}

// A plain file holds the tray's name, so the index cannot be written. That ends the command at
// once: two files are marked, but one message is told and both rows stay.
TEST_F(Archive, WhereTheTrayCannotBeMadeNothingMovesAndTheCommandEnds) {
    tmp.text("a", "A");
    tmp.text("b", "B");
    tmp.text("Qvr Tray", "a file in the way");
    scan();
    archive({"a", "b"});
    EXPECT_EQ(prompts.Told, std::vector<std::string>{"error: Unable to write to " +
                                                     tmp / "Qvr Tray/QvrTrayX.INI"});
    EXPECT_EQ(contentOf(tmp / "a"), "A");
    EXPECT_EQ(ws.lsvGreatest.size(), 2U);
}

TEST_F(Archive, AHandMadeTrayOfAnotherCaseIsUsedAndAGroupListArchivesCheckedLines) {
    tmp.text("a", "A");
    tmp.dir("QVR TRAY");
    scan();
    TFileInfo* a = file("a");
    // A line here carries its record as item data and is picked by its checked state, not by a
    // mark. Once the file is archived, the line's data reads as null.
    const std::int64_t line = ws.lstDoppi.add("a", kColorSilver, a);
    ws.lstDoppi.setItemState(line, kItemChecked);
    ops.LstArchive(ws.lstDoppi);
    EXPECT_EQ(contentOf(tmp / "QVR TRAY/Qvr1"), "A");
    EXPECT_EQ(a->Dir, dir("QVR TRAY"));
    EXPECT_EQ(ws.lstDoppi.ItemData(line), nullptr);
    EXPECT_FALSE(fs::exists(tmp / "Qvr Tray"));
}

} // namespace
} // namespace vorsetta::test
