/*
 * Checks how the unused tail of a file's last cluster is added to its directory's totals, and how
 * a subdirectory's totals pass to its parent. The first figure of a WasteArray is for the
 * directory's own cluster size, the other six for 2048, 4096, 8192, 16384, 32768 and 65536 bytes.
 * addFileToTotals fills a directory file by file, and TScanTotals::of then takes its totals for
 * foldSubdirectory, so a child has to be filled before it is folded.
 */
#include "model/Slack.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TDirInfo directory(std::int32_t cluster, bool compressedOrRemote = false) {
    TDirInfo dir;
    dir.ClusterSize = cluster;
    dir.CompressedOrRemote = compressedOrRemote;
    return dir;
}

struct SlackCase {
    std::uint64_t size;
    std::int32_t cluster;
    WasteArray expected;
};

class SlackOfOneFile : public ::testing::TestWithParam<SlackCase> {};

// For 5000 bytes on 4096-byte clusters, two clusters hold 8192 bytes, which leaves 3192; at 2048
// three clusters hold 6144, which leaves 1144. An empty file occupies no cluster and so wastes
// nothing.
TEST_P(SlackOfOneFile, AddsSlackAtEveryClusterSize) {
    const SlackCase& c = GetParam();
    TDirInfo dir = directory(c.cluster);
    TFileInfo file;
    file.Size = c.size;
    file.Dir = &dir;
    addFileToTotals(dir, file);
    EXPECT_EQ(dir.Waste, c.expected);
    EXPECT_EQ(file.Waste(), c.expected[0]);
    EXPECT_EQ(dir.Size, c.size);
    EXPECT_EQ(dir.FileCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlackOfOneFile,
    ::testing::Values(SlackCase{0, 4096, {0, 0, 0, 0, 0, 0, 0}},
                      SlackCase{5000, 4096, {3192, 1144, 3192, 3192, 11384, 27768, 60536}},
                      // An exact multiple of the cluster: nothing at the sizes it is a multiple of.
                      SlackCase{8192, 4096, {0, 0, 0, 0, 8192, 24576, 57344}},
                      SlackCase{1, 512, {511, 2047, 4095, 8191, 16383, 32767, 65535}},
                      // Beyond 4 GiB the remainder is still exact.
                      SlackCase{(std::uint64_t{5} << 30) + 1,
                                4096,
                                {4095, 2047, 4095, 8191, 16383, 32767, 65535}}));

TEST(Slack, CompressedOrRemoteVolumeKeepsSlackAtZeroButCountsTheRest) {
    TDirInfo dir = directory(4096, true);
    TFileInfo file;
    file.Size = 5000;
    file.LastAccess = 77;
    file.Dir = &dir;
    addFileToTotals(dir, file);
    EXPECT_EQ(dir.Waste, WasteArray{});
    EXPECT_EQ(file.Waste(), 0U);
    EXPECT_EQ(dir.Size, 5000U);
    EXPECT_EQ(dir.FileCount, 1);
    EXPECT_EQ(dir.LastAccess, 77U);

    // On such a volume even the cluster an empty folder would otherwise cost is left out.
    TDirInfo empty = directory(4096, true);
    foldSubdirectory(dir, TScanTotals::of(empty));
    EXPECT_EQ(dir.Waste, WasteArray{});
}

TEST(Slack, EmptySubdirectoryCostsOneClusterAtEverySize) {
    TDirInfo parent = directory(4096);
    const TDirInfo child = directory(4096);
    foldSubdirectory(parent, TScanTotals::of(child));
    EXPECT_EQ(parent.Waste, (WasteArray{4096, 2048, 4096, 8192, 16384, 32768, 65536}));
    EXPECT_EQ(parent.Size, 0U);
    EXPECT_EQ(parent.FileCount, 0);
    EXPECT_EQ(parent.LastAccess, 0U);
}

TEST(Slack, FoldingAddsTotalsAndKeepsTheLatestAccess) {
    TDirInfo parent = directory(4096);
    TFileInfo own;
    own.Size = 100;
    own.LastAccess = 500;
    addFileToTotals(parent, own);

    TDirInfo child = directory(4096);
    TFileInfo inner;
    inner.Size = 5000;
    inner.LastAccess = 900;
    addFileToTotals(child, inner);
    foldSubdirectory(parent, TScanTotals::of(child));

    EXPECT_EQ(parent.Size, 5100U);
    EXPECT_EQ(parent.FileCount, 2);
    EXPECT_EQ(parent.LastAccess, 900U);
    // The sum is the parent's own file (3996), the child's file (3192) and one cluster for the
    // child folder itself (4096), 11284 in all.
    EXPECT_EQ(parent.Waste[0], (4096U - 100U) + 3192U + 4096U);
    EXPECT_EQ(parent.Waste[6], (65536U - 100U) + 60536U + 65536U);

    // An older subtree leaves the access date alone.
    TDirInfo old = directory(4096);
    old.LastAccess = 10;
    foldSubdirectory(parent, TScanTotals::of(old));
    EXPECT_EQ(parent.LastAccess, 900U);
}

} // namespace
} // namespace vorsetta
