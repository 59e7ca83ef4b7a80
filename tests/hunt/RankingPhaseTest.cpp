#include "hunt/GreatestPhase.h"
#include "hunt/HuntContext.h"
#include "hunt/OldestPhase.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(OldestPhase, FivePercentOfAllScannedFilesPlusOne) {
    struct Case {
        int marked;
        int unmarked;
        std::size_t rows;
    };
    // 1000 files: L = 50, so 51 rows; 30 marked files of 1000: all 30; half unmarked: still
    // 5 % of all files plus one, all marked; fewer than 20 files: L = 0 and one row.
    for (const Case& c :
         {Case{1000, 0, 51}, Case{30, 970, 30}, Case{500, 500, 51}, Case{10, 0, 1}}) {
        test::ScannedTree f;
        // Access times interleave the two folders while both have files left.
        int markedLeft = c.marked;
        int unmarkedLeft = c.unmarked;
        for (int i = 0; i < c.marked + c.unmarked; ++i) {
            const bool marked = unmarkedLeft == 0 || (markedLeft > 0 && i % 2 == 0);
            (marked ? markedLeft : unmarkedLeft) -= 1;
            const std::string name = (marked ? "m/" : "u/") + std::to_string(i);
            f.tmp.file(name, 1);
            f.touch(name, 1'000'000'000 + i);
        }
        f.scan();
        if (c.unmarked > 0)
            f.unmark("u");
        HuntContext context(f.ws, nullptr);
        OldestPhase().run(context);
        const auto rows = f.paths(f.ws.lsvOldest);
        ASSERT_EQ(rows.size(), c.rows) << c.marked << "/" << c.unmarked;
        // Oldest first, marked only, and no older marked file left out.
        std::int64_t previous = -1;
        for (const std::string& row : rows) {
            EXPECT_EQ(row.substr(0, 2), "m/");
            const std::int64_t number = std::stoll(row.substr(2));
            EXPECT_GT(number, previous);
            previous = number;
        }
        for (TFileInfo* file : f.ws.Model.AllFiles) {
            if (file->Dir->Marked && f.ws.lsvOldest.indexOf(file) < 0) {
                EXPECT_GT(std::stoll(std::string(file->Name.view())), previous);
            }
        }
        EXPECT_TRUE(f.ws.pageShown(PageTag::Oldest));
    }
}

TEST(GreatestPhase, FromHalfAMegabyteUpLargestAndNewestFirst) {
    test::ScannedTree f;
    f.tmp.file("exact.bin", 512000);
    f.tmp.file("below.bin", 511999);
    f.tmp.file("big.bin", 600000);
    f.tmp.file("twin-old.bin", 700000);
    f.tmp.file("twin-new.bin", 700000);
    f.tmp.file("u/huge.bin", 900000);
    f.scan();
    f.unmark("u");
    // Equal sizes: the most recently created first.
    f.file("twin-old.bin")->Created = 100;
    f.file("twin-new.bin")->Created = 200;
    HuntContext context(f.ws, nullptr);
    GreatestPhase().run(context);
    EXPECT_EQ(f.paths(f.ws.lsvGreatest),
              (std::vector<std::string>{"twin-new.bin", "twin-old.bin", "big.bin", "exact.bin"}));
    EXPECT_EQ(context.status().Panels[1], "Done");
    EXPECT_EQ(context.status().Progress, 100); // 6 files: 3 % is 0, and rows were added
}

TEST(GreatestPhase, NoLargeFileGivesAnEmptyShownPage) {
    test::ScannedTree f;
    f.tmp.file("small.bin", 10);
    f.scan();
    f.ws.lsvGreatest.add(f.file("small.bin")); // from an earlier hunt
    HuntContext context(f.ws, nullptr);
    GreatestPhase().run(context);
    EXPECT_TRUE(f.ws.lsvGreatest.empty());
    EXPECT_TRUE(f.ws.pageShown(PageTag::Greatest));
}

} // namespace
} // namespace vorsetta
