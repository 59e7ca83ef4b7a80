/*
 * Checks which mounts are offered as drives, how they are classified, which file system a folder
 * belongs to and whether the free space figures agree with the system's. The drive tests feed
 * hand-written mountinfo text through parseMountInfo, so they do not depend on what the machine
 * has mounted. Removability is looked up under the folders in DriveProbePaths, which the first
 * test points at a fake tree. The free space test asks the real file system that holds a temporary
 * folder.
 */
#include "platform/DriveList.h"
#include "platform/DiskFreeSpace.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vorsetta {
namespace {

TEST(DriveList, OffersRealFileSystemsSortedWithTheirKinds) {
    test::TempDir sys;
    // A fake /sys/dev/block: 8:17 is a partition of a removable disk, 8:1 of a fixed one.
    sys.text("block/8:16/removable", "1\n");
    sys.dir("block/8:16/8:17");
    sys.text("block/8:0/removable", "0\n");
    sys.dir("block/8:0/8:1");
    sys.dir("dev");
    // As in the real sysfs, the device number is a link to the partition's folder, and the
    // "removable" flag lies one level up, in the folder of the whole disk.
    ASSERT_EQ(::symlink((sys / "block/8:16/8:17").c_str(), (sys / "dev/8:17").c_str()), 0);
    ASSERT_EQ(::symlink((sys / "block/8:0/8:1").c_str(), (sys / "dev/8:1").c_str()), 0);
    DriveProbePaths probe{sys / "no-labels", sys / "dev"};

    // /home stays although it shares device 8:1 with /var, because it shows another folder of it,
    // /sub; /var/bind repeats both device and folder and is dropped. Being tmpfs does not decide
    // the matter: /dev/shm is offered, /sys/fs/cgroup is not.
    const MountTable table = parseMountInfo(
        "1 0 8:1 / /var rw - ext4 8:1 rw\n"
        "2 0 8:1 / /var/bind rw - ext4 8:1 rw\n" // the same device and folder again: a bind mount
        "3 0 0:5 / /proc rw - proc proc rw\n"
        "4 0 8:17 / /stick rw - vfat 8:17 rw\n"
        "5 0 0:40 / /net rw - nfs4 srv:/x rw\n"
        "6 0 0:41 / /run/media/me/CARD rw - exfat x rw\n"
        "7 0 0:42 / /dev/shm rw - tmpfs tmpfs rw\n"
        "8 0 8:1 /sub /home rw - ext4 8:1 rw,compress-force=lzo\n"
        // Pseudo file systems, and what the kernel's own trees hold whatever its type.
        "9 0 0:43 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
        "10 9 0:44 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"
        "11 0 0:45 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw\n"
        "12 0 0:46 / /mnt/cg rw - cgroup2 cgroup2 rw\n");
    const std::vector<DriveInfo> drives = listDrives(table, probe);
    std::vector<std::string> paths;
    for (const DriveInfo& d : drives)
        paths.push_back(d.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/dev/shm", "/home", "/net", "/run/media/me/CARD",
                                               "/stick", "/var"}));
    // The indexes follow the sorted paths, not the order of the mount lines: 0 is /dev/shm, 1
    // /home, 2 /net, 3 the card, 4 /stick and 5 /var.
    EXPECT_EQ(drives[0].Kind, DriveKind::Virtual);
    EXPECT_EQ(drives[1].Kind, DriveKind::Fixed);
    // The compress-force option of the /home line is what marks it.
    EXPECT_TRUE(drives[1].Compressed);
    EXPECT_EQ(drives[2].Kind, DriveKind::Remote);
    // Device 0:41 has no entry in the fake tree, so the card counts as removable without any flag
    // to say so.
    EXPECT_EQ(drives[3].Kind, DriveKind::Removable);
    EXPECT_EQ(drives[4].Kind, DriveKind::Removable);
    EXPECT_EQ(drives[5].Kind, DriveKind::Fixed);
    EXPECT_TRUE(startsTicked(drives[5]));
    EXPECT_FALSE(startsTicked(drives[2]));
}

// The mount points must really exist here, since the two table lines differ only in their paths
// and nothing in the text tells a file from a folder.
TEST(DriveList, LeavesOutFilesMountedOverFiles) {
    // Containers get /etc/hosts and the like as single files bind-mounted from a disk.
    test::TempDir tmp;
    tmp.text("etc/hosts", "127.0.0.1 localhost\n");
    tmp.dir("data");
    const MountTable table = parseMountInfo("1 0 8:1 /lib/hosts " + tmp / "etc/hosts" +
                                            " rw - ext4 8:1 rw\n"
                                            "2 0 8:1 /lib/data " +
                                            tmp / "data" + " rw - ext4 8:1 rw\n");
    const std::vector<DriveInfo> drives = listDrives(table);
    ASSERT_EQ(drives.size(), 1U);
    EXPECT_EQ(drives[0].Path, tmp / "data");
}

// The result keeps the folder that was asked for as its Path and takes only the properties of the
// mount. Both / and /data contain it, and the deeper one decides, hence xfs. With an empty table
// the file system name stays empty.
TEST(DriveList, FolderTakesTheMountThatHoldsIt) {
    const MountTable table = parseMountInfo("1 0 0:50 / / rw - ext4 none rw\n"
                                            "2 1 0:51 / /data rw - xfs none rw\n");
    const DriveInfo drive = driveOfFolder(table, "/data/photos");
    EXPECT_EQ(drive.Path, "/data/photos");
    EXPECT_EQ(drive.FileSystem, "xfs");
    EXPECT_EQ(driveOfFolder({}, "/x").FileSystem, "");
}

TEST(DiskFreeSpace, MatchesStatvfsInFullSixtyFourBits) {
    test::TempDir tmp;
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::int32_t cluster = 0;
    struct statvfs before {};
    ASSERT_EQ(::statvfs(tmp.path().c_str(), &before), 0);
    ASSERT_TRUE(BKGetDiskFreeSpace(tmp.path(), total, free, cluster));
    struct statvfs info {};
    ASSERT_EQ(::statvfs(tmp.path().c_str(), &info), 0);
    // Block counts from statvfs are in units of f_frsize, which may differ from f_bsize, so this
    // is the size that has to be reported.
    EXPECT_EQ(static_cast<std::uint64_t>(cluster), info.f_frsize);
    EXPECT_EQ(total, static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize);
    // Free is what the user may write (df's Avail), not counting root's reserve; others may
    // write meanwhile, so it lies between the figures just before and just after.
    const auto available = [](const struct statvfs& at) {
        // The cast comes before the multiplication so that the product is computed in 64 bits even
        // where the block count has a narrower type.
        return static_cast<std::uint64_t>(at.f_bavail) * at.f_frsize;
    };
    // Space may have been freed or used between the two readings, so either of them can be the
    // lower bound.
    EXPECT_GE(free, std::min(available(before), available(info)));
    EXPECT_LE(free, std::max(available(before), available(info)));
    EXPECT_FALSE(BKGetDiskFreeSpace(tmp / "missing", total, free, cluster));
}

} // namespace
} // namespace vorsetta
