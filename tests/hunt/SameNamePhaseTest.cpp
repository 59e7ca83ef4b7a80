/*
 * Checks how the same-name phase groups marked files whose names agree once ASCII case is folded,
 * and how it lists the groups. The fixture scans a small real tree and unmarks one folder, run()
 * hunts over it, and the tests compare the workspace's lists with the expected order. OldStyleList
 * decides whether the result goes to text lines in lstSameName or to rows in lsvSameName; the
 * first two tests also look at the list not chosen.
 */
#include "hunt/SameNamePhase.h"
#include "hunt/HuntContext.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

struct SameNameFixture : test::ScannedTree {
    SameNameFixture() {
        tmp.file("a/README.TXT", 1234);
        tmp.file("b/readme.txt", 1);
        tmp.file("c/ReadMe.Txt", 99999);
        // Only one of the two x.c files is marked, so they form no group until the rerun test
        // marks the other folder.
        tmp.file("a/x.c", 5);
        tmp.file("k-unmarked/x.c", 5);
        tmp.file("d/r\xC3\xA9sum\xC3\xA9.doc", 7); // résumé.doc
        tmp.file("e/R\xC3\x89SUM\xC3\x89.DOC", 7); // RÉSUMÉ.DOC: É is not folded
        tmp.file("f/m.txt", 3);
        tmp.file("k-unmarked/M.TXT", 3);
        tmp.file("z/m.txt", 4);
        tmp.file("unique.bin", 4);
        scan();
        // Marks sit on the folder nodes, so this has to follow scan(); dir() throws when there is
        // no such node.
        unmark("k-unmarked");
    }

    HuntContext run() {
        HuntContext context(ws, nullptr);
        SameNamePhase().run(context);
        return context;
    }
};

TEST(SameNamePhase, OldStyleLinesWithAlternatingGroupColours) {
    SameNameFixture f;
    f.ws.Options.OldStyleList = true;
    f.ws.lsvSameName.add(f.file("unique.bin")); // the other presentation keeps its rows
    const HuntContext context = f.run();
    // Groups by name: m.txt (two marked files around an unmarked one), then readme.txt.
    struct Line {
        const char* file;
        ListColor color;
        std::string text;
    };
    // The name column is filled up to 30 characters: "M.TXT" has 5, so 25 spaces follow. Sizes are
    // right-aligned in 8, so 1234 has 4 spaces before it besides the separator's own.
    const std::string pad(30 - 5, ' ');
    const Line expected[] = {
        {"f/m.txt", kColorSilver, "M.TXT" + pad + " |        3 | " + f.tmp / "f"},
        {"z/m.txt", kColorSilver, "M.TXT" + pad + " |        4 | " + f.tmp / "z"},
        {"a/README.TXT", kColorWhite,
         "README.TXT" + std::string(20, ' ') + " |     1234 | " + f.tmp / "a"},
        {"b/readme.txt", kColorWhite,
         "README.TXT" + std::string(20, ' ') + " |        1 | " + f.tmp / "b"},
        {"c/ReadMe.Txt", kColorWhite,
         "README.TXT" + std::string(20, ' ') + " |    99999 | " + f.tmp / "c"},
    };
    ASSERT_EQ(f.ws.lstSameName.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        TFileInfo* file = f.file(expected[i].file);
        EXPECT_EQ(f.ws.lstSameName.text(static_cast<std::int64_t>(i)), expected[i].text);
        EXPECT_EQ(f.ws.lstSameName.ItemColor(static_cast<std::int64_t>(i)), expected[i].color);
        EXPECT_EQ(f.ws.lstSameName.ItemData(static_cast<std::int64_t>(i)), file);
    }
    EXPECT_EQ(f.ws.lsvSameName.size(), 1u);
    EXPECT_EQ(context.status().Panels[1], "Done");
    EXPECT_TRUE(f.ws.pageShown(PageTag::SameName));
}

TEST(SameNamePhase, ReportRowsAndARerunStartsFresh) {
    SameNameFixture f;
    f.run();
    const std::vector<std::string> expected = {"f/m.txt", "z/m.txt", "a/README.TXT", "b/readme.txt",
                                               "c/ReadMe.Txt"};
    EXPECT_EQ(f.paths(f.ws.lsvSameName), expected);
    EXPECT_TRUE(f.ws.lstSameName.empty());
    // Marking the unmarked folder makes x.c a pair and puts M.TXT into its group.
    f.dir("k-unmarked")->Marked = true;
    // M.TXT lands between f and z because files of one group follow the order of their folders,
    // and x.c comes last because X sorts after R. Rows left from the first run would appear here
    // twice.
    f.run();
    EXPECT_EQ(
        f.paths(f.ws.lsvSameName),
        (std::vector<std::string>{"f/m.txt", "k-unmarked/M.TXT", "z/m.txt", "a/README.TXT",
                                  "b/readme.txt", "c/ReadMe.Txt", "a/x.c", "k-unmarked/x.c"}));
}

// A name of 35 characters is wider than the 30 of its column, so the separator follows it without
// padding.
TEST(SameNamePhase, LongNamesAreNotCut) {
    test::ScannedTree f;
    const std::string name(35, 'n');
    f.tmp.file("a/" + name, 1);
    f.tmp.file("b/" + name, 2);
    f.scan();
    f.ws.Options.OldStyleList = true;
    HuntContext context(f.ws, nullptr);
    SameNamePhase().run(context);
    ASSERT_EQ(f.ws.lstSameName.size(), 2u);
    EXPECT_EQ(f.ws.lstSameName.text(0), std::string(35, 'N') + " |        1 | " + f.tmp / "a");
}

} // namespace
} // namespace vorsetta
