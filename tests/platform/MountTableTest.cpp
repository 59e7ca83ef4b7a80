/*
 * Checks the parsing of Linux mountinfo text into a table and the search for the mount that holds
 * a path. Most checks run on one fixed sample; the last test reads the table of the running
 * process.
 */
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

namespace vorsetta {
namespace {

// Any number of optional fields, here none or two, may stand before the lone "-", so the file
// system type has to be found from that separator. The malformed line is skipped without losing
// the one after it, which leaves three entries.
constexpr const char* kMountInfo = "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
                                   "40 28 0:45 / /mnt/my\\040disk rw,nosuid shared:12 master:1 - "
                                   "btrfs /dev/sdb1 rw,compress=zstd:3\n"
                                   "garbage line\n"
                                   "41 28 0:46 /sub /srv ro - nfs4 server:/export rw,vers=4.2\n";

TEST(MountTable, ParsesFieldsEscapesAndOptionalFields) {
    const MountTable table = parseMountInfo(kMountInfo);
    ASSERT_EQ(table.size(), 3U);
    EXPECT_EQ(table[0].Device, makedev(254, 0));
    EXPECT_EQ(table[0].MountPoint, "/");
    EXPECT_EQ(table[0].FileSystem, "ext4");
    EXPECT_EQ(table[1].MountPoint, "/mnt/my disk");
    EXPECT_EQ(table[1].FileSystem, "btrfs");
    EXPECT_EQ(table[1].Source, "/dev/sdb1");
    // Options are matched by their whole name, without the "=" part, and are found both before the
    // separator (nosuid) and after it (compress).
    EXPECT_TRUE(table[1].hasOption("compress"));
    EXPECT_FALSE(table[1].hasOption("compress-force"));
    EXPECT_TRUE(table[1].hasOption("nosuid"));
    EXPECT_EQ(table[2].Root, "/sub");
    EXPECT_EQ(table[2].Source, "server:/export");
}

TEST(MountTable, MountHoldingPicksTheDeepestMountOnComponentBoundaries) {
    const MountTable table = parseMountInfo(kMountInfo);
    EXPECT_EQ(mountHolding(table, "/mnt/my disk/x")->FileSystem, "btrfs");
    EXPECT_EQ(mountHolding(table, "/mnt/my disk")->FileSystem, "btrfs");
    // "/mnt/my disk" is a prefix of this text but not a parent folder of it, so the root mount
    // holds it.
    EXPECT_EQ(mountHolding(table, "/mnt/my diskette")->FileSystem, "ext4");
    EXPECT_EQ(mountHolding(table, "/srv")->FileSystem, "nfs4");
    EXPECT_EQ(mountHolding({}, "/srv"), nullptr);
}

TEST(MountTable, ReadsThisProcesssTable) {
    const MountTable table = readMountTable();
    ASSERT_FALSE(table.empty());
    EXPECT_NE(mountHolding(table, "/"), nullptr);
    // A table that cannot be read comes back empty, without an exception.
    EXPECT_TRUE(readMountTable("/nonexistent/mountinfo").empty());
}

} // namespace
} // namespace vorsetta
