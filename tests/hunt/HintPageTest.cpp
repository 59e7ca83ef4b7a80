/*
 * Checks the text that HintPage::build produces for wasted space, duplicated directories and low
 * use. Some tests fill a SpaceModel by hand through add, so that size and slack can sit exactly on
 * a limit; others write real files into a test::ScannedTree, set their times, scan, and build the
 * page from the scanned model. A parent must be added before its children, and in a scanned tree
 * files and times must be in place before scan(), as the page is built from the model.
 */
#include "hunt/HintPage.h"

#include "platform/UserLocale.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vorsetta {
namespace {

// A folder of `path` ("/d", or a folder right under it) with its size and slack.
TDirInfo* add(SpaceModel& model, TDirInfo* parent, const std::string& path, std::uint64_t size,
              std::uint64_t waste) {
    auto dir = std::make_unique<TDirInfo>();
    dir->Size = size;
    dir->Waste[0] = waste;
    // A root keeps its whole path as its name, while a child gets only what follows the last
    // slash: "/d/two-mb" is added as "two-mb".
    return model.addNode(parent, std::move(dir),
                         parent == nullptr ? path : path.substr(path.rfind('/') + 1));
}

TEST(HintPage, WastingSpaceThresholds) {
    SpaceModel model;
    TDirInfo* root = add(model, nullptr, "/d", 10, 10);
    struct Case {
        const char* path;
        std::uint64_t size, waste;
        bool listed;
    };
    // A folder is listed when its waste is above 500000 and above half its size. "/d/at-limit"
    // sits on both limits at once, as 500000 is also half of 1000000; one byte more in "/d/above"
    // passes both.
    const Case cases[] = {
        {"/d/tiny-files", 100, 3276700, true},   // 100 files of 1 byte, 32 KB clusters
        {"/d/small-waste", 10, 400000, false},   // not above 500000, whatever the size
        {"/d/two-mb", 2097152, 1572864, true},   // 1.5 MB of 2 MB
        {"/d/four-mb", 4194304, 1572864, false}, // not above half the size
        {"/d/at-limit", 1000000, 500000, false},         {"/d/above", 1000000, 500001, true},
        {"/d/huge", 3000000000ULL, 2000000000ULL, true},
    };
    for (const Case& c : cases)
        add(model, root, c.path, c.size, c.waste);
    const HintPage page = HintPage::build(model, HintPage::WastingSpace, UserLocale(), 0);
    ASSERT_EQ(page.Explanation.size(), 5u);
    EXPECT_EQ(page.Explanation[4].substr(0, 72),
              "Sometimes you will need to uninstall and reinstall the whole application");
    // Figures are right-aligned in nine columns, with two blanks before the next column.
    // 3000000000 has ten digits and appears as 3E9. The rows keep the order in which the folders
    // were added.
    EXPECT_EQ(page.Table, (std::vector<std::string>{
                              "     Used     Wasted  Directory Name",
                              "      100    3276700  /d/tiny-files",
                              "  2097152    1572864  /d/two-mb",
                              "  1000000     500001  /d/above",
                              "      3E9        2E9  /d/huge",
                          }));
}

TEST(HintPage, FiguresAreFilledByCharacters) {
    SpaceModel model;
    add(model, nullptr, "/d", 1500000000, 1000000000);
    UserLocale locale;
    locale.DecimalSeparator = "\xD9\xAB"; // two bytes, one character
    // 1500000000 gives five characters in six bytes, so four blanks fill it to nine; padding
    // counted in bytes would add three. The literal is split because a 5 right after \xAB would be
    // read as a further hex digit.
    EXPECT_EQ(HintPage::build(model, HintPage::WastingSpace, locale, 0).Table.back(),
              "    1\xD9\xAB"
              "5E9        1E9  /d");
}

TEST(HintPage, DuplicatedDirectoriesInListOrder) {
    SpaceModel model;
    TDirInfo* root = add(model, nullptr, "/d", 0, 0);
    TDirInfo* a = add(model, root, "/d/a", 0, 0);
    TDirInfo* b = add(model, root, "/d/b", 0, 0);
    EXPECT_TRUE(HintPage::build(model, HintPage::Duplicated, UserLocale(), 0).Table.empty());
    // With b before a, a table sorted by name or taken in tree order would fail.
    model.DuplicatedDirs = {b, a};
    const HintPage page = HintPage::build(model, HintPage::Duplicated, UserLocale(), 0);
    EXPECT_EQ(page.Table, (std::vector<std::string>{"/d/b", "/d/a"}));
    EXPECT_EQ(page.Explanation.size(), 3u);
    EXPECT_EQ(HintPage::caption(HintPage::Duplicated), " Duplicated Directory ");
}

TEST(HintPage, LowUseFromTwoLevelsDownAfterThirtyDays) {
    test::ScannedTree f;
    const std::int64_t now = std::time(nullptr);
    const std::int64_t day = 86400;
    f.tmp.file("top/old.txt", 1);
    f.tmp.file("top/deep/old.txt", 1);
    f.tmp.file("top/deep/deeper/older.txt", 1);
    f.tmp.file("top/recent/r.txt", 1);
    f.tmp.dir("top/empty/sub");
    f.tmp.file("top/zero/z.txt", 0); // size 0: never listed
    // "top" is missing from the table in spite of this file, as it lies one level below the root.
    // "top/recent", at exactly 30 days, is left out too.
    f.touch("top/old.txt", now - 400 * day);
    f.touch("top/deep/old.txt", now - 31 * day);
    f.touch("top/deep/deeper/older.txt", now - 40 * day);
    f.touch("top/recent/r.txt", now - 30 * day);
    f.touch("top/zero/z.txt", now - 99 * day);
    f.scan();
    const std::int64_t today = HintPage::dayNumber(fileTimeFromUnix(now, 0));
    const HintPage page = HintPage::build(f.ws.Model, HintPage::LowUse, UserLocale(), today);
    EXPECT_EQ(page.Table, (std::vector<std::string>{
                              "   Days From",
                              " Last Access   Directory Name",
                              "          31   " + f.tmp / "top/deep",
                              "          40   " + f.tmp / "top/deep/deeper",
                          }));
}

TEST(HintPage, WastingSpaceOfAScannedTree) {
    test::ScannedTree f;
    for (int i = 0; i < 150; ++i)
        f.tmp.file("many/" + std::to_string(i), 1);
    f.tmp.file("one/big.bin", 2000000);
    f.scan();
    const TDirInfo* many = f.dir("many");
    // With 4096-byte clusters, 150 files of one byte waste 150 * 4095 = 614250 bytes.
    ASSERT_GT(many->Waste[0], 500000u) << "clusters of 4096 bytes or more expected";
    const HintPage page = HintPage::build(f.ws.Model, HintPage::WastingSpace, UserLocale(), 0);
    const UserLocale locale;
    std::string waste = locale.general(static_cast<double>(many->Waste[0]), 9);
    waste.insert(0, 9 - waste.size(), ' ');
    EXPECT_NE(std::find(page.Table.begin(), page.Table.end(),
                        "      150  " + waste + "  " + f.tmp / "many"),
              page.Table.end());
    // One file wastes less than one cluster: 2000000 bytes fill 489 clusters of 4096 but for 2944
    // bytes.
    for (const std::string& line : page.Table)
        EXPECT_EQ(line.find(f.tmp / "one"), std::string::npos) << line;
}

} // namespace
} // namespace vorsetta
