/*
 * Checks which marked files the temporary phase lists as temporary or as zero-sized, and in what
 * order. A file can count as temporary by a tilde, by its extension or by lying below one of two
 * folders, and the table test switches these rules off in turn to show what each contributes. The
 * other tests cover the order of files that share a name and a temporary folder that spans the
 * whole file system.
 */
#include "hunt/TemporaryPhase.h"
#include "hunt/AllFilesOrder.h"
#include "hunt/HuntContext.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

using Paths = std::vector<std::string>;

struct TemporaryFixture : test::ScannedTree {
    TemporaryFixture() {
        for (const char* name :
             {"~WRL0001.TMP", "REPORT.~DOC", "A~B.TXT", "README", "data/x.bak", "data/x.DOT",
              "data/old.Old", "tmpdir/plain.txt", "tmpdir/sub/deep.txt", "tmpdir2/plain.txt",
              "Tmpdir/case.txt", "tempdir/t.txt"})
            tmp.file(name, 10);
        tmp.file("zero.dat", 0);
        // Being empty and having a listed extension, this file belongs in both lists; one list
        // does not exclude the other.
        tmp.file("zero.tmp", 0);
        // It would fit both lists too, but its folder is unmarked, so it must appear in neither.
        tmp.file("unmarked/z.tmp", 0);
        scan();
        unmark("unmarked");
        ws.FTmpDir = tmp / "tmpdir/";
        ws.FTempDir = tmp / "tempdir/";
        // Extensions match without regard to case, so OLD finds old.Old. They are compared without
        // their dot, which is why the entry ".DOT" does not find x.DOT.
        ws.TempExtensions = {"TMP", "BAK", "$$$", "OLD", ".DOT"};
    }

    void run() {
        HuntContext context(ws, nullptr);
        TemporaryPhase().run(context);
        // Both pages must be shown even when only one of the two phase flags is set.
        EXPECT_TRUE(ws.pageShown(PageTag::Temporary));
        EXPECT_TRUE(ws.pageShown(PageTag::ZeroSize));
        EXPECT_EQ(context.status().Panels[1], "Done");
    }
};

TEST(TemporaryPhase, TestsInTheirOrderAndBothListsSortedByName) {
    struct Case {
        const char* what;
        void (*adjust)(TemporaryFixture&);
        Paths temporary;
        Paths zero;
    };
    // The order is by the bytes of the name: REPORT.~DOC comes first because "R" sorts below the
    // small letters, and ~WRL0001.TMP last because "~" sorts above them. A~B.TXT is absent
    // throughout, as a tilde inside the base name does not count.
    const Case cases[] = {
        {"defaults",
         [](TemporaryFixture&) {},
         // By name, not by path; Tmpdir is not tmpdir, tmpdir2 not inside tmpdir.
         {"REPORT.~DOC", "tmpdir/sub/deep.txt", "data/old.Old", "tmpdir/plain.txt", "tempdir/t.txt",
          "data/x.bak", "zero.tmp", "~WRL0001.TMP"},
         {"zero.dat", "zero.tmp"}},
        {"no tilde rule, ~DOC listed",
         [](TemporaryFixture& f) {
             // With the tilde rule off, REPORT.~DOC can only come in through its listed extension,
             // and ~WRL0001.TMP drops out because TMP is no longer listed.
             f.ws.Options.IncludeTilde = false;
             f.ws.TempExtensions = {"~DOC"};
         },
         {"REPORT.~DOC", "tmpdir/sub/deep.txt", "tmpdir/plain.txt", "tempdir/t.txt"},
         {"zero.dat", "zero.tmp"}},
        {"no folder rules",
         [](TemporaryFixture& f) {
             f.ws.Options.IncludeTMP = false;
             f.ws.Options.IncludeTEMP = false;
         },
         {"REPORT.~DOC", "data/old.Old", "data/x.bak", "zero.tmp", "~WRL0001.TMP"},
         {"zero.dat", "zero.tmp"}},
        {"unknown folders match nothing",
         [](TemporaryFixture& f) {
             // The two folder options stay on here, so the empty result shows that a cleared
             // folder path is not taken as the start of every path.
             f.ws.TempExtensions.clear();
             f.ws.Options.IncludeTilde = false;
             f.ws.FTmpDir.clear();
             f.ws.FTempDir.clear();
         },
         {},
         {"zero.dat", "zero.tmp"}},
        {"zero size only",
         [](TemporaryFixture& f) { f.ws.Phases.PHTemporary = false; },
         {},
         {"zero.dat", "zero.tmp"}},
        {"temporary only",
         [](TemporaryFixture& f) {
             f.ws.Phases.PHZeroSize = false;
             f.ws.Options.IncludeTilde = false;
             f.ws.Options.IncludeTMP = false;
             f.ws.Options.IncludeTEMP = false;
         },
         {"data/old.Old", "data/x.bak", "zero.tmp", "~WRL0001.TMP"},
         {}},
    };
    for (const Case& c : cases) {
        // Each case needs a fixture of its own, since adjust changes the options and folders in
        // the workspace.
        TemporaryFixture f;
        c.adjust(f);
        // Rows of an earlier hunt go, whichever flag is set.
        f.ws.lsvTemporary.add(f.file("README"));
        f.ws.lsvZeroSize.add(f.file("README"));
        f.run();
        EXPECT_EQ(f.paths(f.ws.lsvTemporary), c.temporary) << c.what;
        EXPECT_EQ(f.paths(f.ws.lsvZeroSize), c.zero) << c.what;
    }
}

// Files of one name come out in the order of their folders, whatever order the scan or an
// earlier phase left AllFiles in.
TEST(TemporaryPhase, EqualNamesInAReproducibleOrder) {
    test::ScannedTree f;
    for (const char* name : {"b/same.tmp", "a/same.tmp", "c/same.tmp", "b/zero", "a/zero"})
        f.tmp.file(name, 0);
    f.scan();
    f.ws.TempExtensions = {"TMP"};
    const Paths temporary = {"a/same.tmp", "b/same.tmp", "c/same.tmp"};
    // All five files are empty, so the same.tmp files are listed here as well. The name decides
    // first and the folder second, hence a/zero after c/same.tmp.
    const Paths zero = {"a/same.tmp", "b/same.tmp", "c/same.tmp", "a/zero", "b/zero"};
    for (const bool reversed : {false, true}) {
        if (reversed)
            sortByDirectory(f.ws.Model.AllFiles,
                            FolderRanks(f.ws.Model.AllFiles)); // as the duplicate phase leaves it
        HuntContext context(f.ws, nullptr);
        TemporaryPhase().run(context);
        EXPECT_EQ(f.paths(f.ws.lsvTemporary), temporary) << reversed;
        EXPECT_EQ(f.paths(f.ws.lsvZeroSize), zero) << reversed;
    }
}

TEST(TemporaryPhase, RootFolderAsTmp) {
    // A TMP folder of "/" holds every folder; the root's own path already ends in "/".
    TemporaryFixture f;
    // With tilde and extensions out of play, a file such as README can only be listed through this
    // folder. The 14 are the 12 names of the fixture's loop plus zero.dat and zero.tmp;
    // unmarked/z.tmp stays out.
    f.ws.FTmpDir = "/";
    f.ws.Options.IncludeTilde = false;
    f.ws.TempExtensions.clear();
    f.run();
    EXPECT_EQ(f.ws.lsvTemporary.size(), 14u); // every marked file
}

} // namespace
} // namespace vorsetta
