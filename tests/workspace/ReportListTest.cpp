/*
 * Exercises a list of file rows that can find a row by its file pointer and must keep those
 * positions right while rows are removed, filtered, sorted and reordered. The tests fill a list
 * with addresses from a vector of files, edit it, then compare both directions: position to file
 * through the rows, and file to position through indexOf. One test repeats this over a long random
 * run beside a plain vector.
 */
#include "workspace/ReportList.h"

#include "model/TFileInfo.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vorsetta {
namespace {

// Files whose addresses are all the list sees.
std::vector<TFileInfo> makeFiles(std::size_t count) {
    // The vector gets its full size at once and must not grow while a list is in use, since
    // reallocation would leave the stored addresses dangling.
    return std::vector<TFileInfo>(count);
}

TEST(ReportList, FindsRowsAfterRemovalsInTheMiddle) {
    auto files = makeFiles(10);
    ReportList list;
    for (auto& f : files)
        list.add(&f);
    EXPECT_EQ(list.indexOf(&files[7]), 7);
    EXPECT_TRUE(list.remove(&files[2]));
    EXPECT_FALSE(list.remove(&files[2])); // a file has one row
    list.removeAt(0);                     // files[0]
    EXPECT_EQ(list.size(), 8u);
    // Both removed rows stood before files[7], so its position drops from 7 to 5.
    EXPECT_EQ(list.indexOf(&files[7]), 5);
    EXPECT_EQ(list.indexOf(&files[2]), -1);
    EXPECT_EQ(list[0].File, &files[1]);
    EXPECT_EQ(list[1].File, &files[3]);
    EXPECT_EQ(list.files(), (std::vector<TFileInfo*>{&files[1], &files[3], &files[4], &files[5],
                                                     &files[6], &files[7], &files[8], &files[9]}));
    // Adding after removals keeps the order and the index.
    TFileInfo extra;
    list.add(&extra, 12);
    // Eight rows were left at positions 0 to 7, so the new one lands at 8, although ten had been
    // added earlier.
    EXPECT_EQ(list.indexOf(&extra), 8);
    EXPECT_EQ(list[8].GroupNumber, 12);
}

TEST(ReportList, MarksStayWithTheirRowAcrossRemovals) {
    auto files = makeFiles(5);
    ReportList list;
    for (auto& f : files)
        list.add(&f);
    list.setMarked(3, true);
    // Removing row 1 moves files[3] from position 3 to 2. A mark kept by position instead of by
    // row would end up on the wrong file.
    list.remove(&files[1]);
    EXPECT_TRUE(list[2].Marked);
    EXPECT_EQ(list[2].File, &files[3]);
    EXPECT_FALSE(list[1].Marked);
}

// A long random run against a plain vector that does the same the slow way.
TEST(ReportList, AgreesWithAPlainVectorOverRandomEdits) {
    auto files = makeFiles(3000);
    ReportList list;
    std::vector<TFileInfo*> expected;
    // The fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
    std::mt19937 random(42);
    std::size_t next = 0;
    for (int step = 0; step < 20000; ++step) {
        // While files remain, 0 to 3 add one; 4 to 6 remove by pointer, 7 and 8 only compare a
        // row, and 9 compares and then removes by position. An empty list takes a new file
        // whatever the action. Once the files run out, 0 to 3 remove as well, so the list shrinks.
        const auto action = random() % 10;
        if ((action < 4 || expected.empty()) && next < files.size()) {
            list.add(&files[next]);
            expected.push_back(&files[next]);
            ++next;
        } else if (!expected.empty() && action < 7) {
            const std::size_t at = random() % expected.size();
            ASSERT_EQ(list.indexOf(expected[at]), static_cast<std::ptrdiff_t>(at));
            list.remove(expected[at]);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (!expected.empty()) {
            const std::size_t at = random() % expected.size();
            ASSERT_EQ(list[at].File, expected[at]);
            if (action == 9) {
                list.removeAt(at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        ASSERT_EQ(list.size(), expected.size());
    }
    EXPECT_EQ(list.files(), expected);
}

TEST(ReportList, RemoveIfAndSortKeepTheIndexRight) {
    auto files = makeFiles(6);
    ReportList list;
    // Group numbers run down from 6 for files[0] to 1 for files[5]. The even ones belong to files
    // 0, 2 and 4, and sorting by group reverses the file order.
    for (std::size_t i = 0; i < files.size(); ++i)
        list.add(&files[i], static_cast<std::int32_t>(6 - i));
    list.remove(&files[0]);
    EXPECT_EQ(list.removeIf([](const ReportList::Row& row) { return row.GroupNumber % 2 == 0; }),
              2u); // files 2 and 4
    EXPECT_EQ(list.files(), (std::vector<TFileInfo*>{&files[1], &files[3], &files[5]}));
    list.sort([](const ReportList::Row& a, const ReportList::Row& b) {
        return a.GroupNumber < b.GroupNumber;
    });
    EXPECT_EQ(list.files(), (std::vector<TFileInfo*>{&files[5], &files[3], &files[1]}));
    EXPECT_EQ(list.indexOf(&files[1]), 2);
    list.remove(&files[3]);
    list.reorder({1, 0}); // after a removal: positions count live rows
    EXPECT_EQ(list.files(), (std::vector<TFileInfo*>{&files[1], &files[5]}));
    EXPECT_EQ(list.indexOf(&files[5]), 1);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.indexOf(&files[1]), -1);
}

// Rows move in place along the cycles of the permutation: one of three, one of two and a row
// that stays.
TEST(ReportList, ReorderFollowsEveryCycle) {
    auto files = makeFiles(6);
    ReportList list;
    for (auto& file : files)
        list.add(&file);
    // Each entry names the old position of the row that moves there: position 0 takes old row 2,
    // position 1 takes old row 0. Read the other way round, the list would start with files[1],
    // files[2], files[0].
    list.reorder({2, 0, 1, 4, 3, 5});
    EXPECT_EQ(list.files(), (std::vector<TFileInfo*>{&files[2], &files[0], &files[1], &files[4],
                                                     &files[3], &files[5]}));
    EXPECT_EQ(list.indexOf(&files[0]), 1);
}

} // namespace
} // namespace vorsetta
