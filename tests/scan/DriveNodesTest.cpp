/*
 * Checks the text of a drive's node and the state of root nodes that stand for drives not yet
 * scanned, using a real temporary folder as the path of those that must succeed.
 */
#include "scan/DriveNodes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(DriveNodes, CaptionsAtStartUpAndAfterAScan) {
    DriveInfo drive;
    drive.Path = "/home";
    drive.Label = "DATA";
    drive.FileSystem = "ext4";
    EXPECT_EQ(driveNodeText(drive, true), "/home/ DATA (ext4)");
    EXPECT_EQ(driveNodeText(drive, false), "/home DATA (ext4)");
    // This path already ends in a slash, so the start-up form adds no second one. The cleared
    // label still leaves the spaces on both sides of it, hence two in a row.
    drive.Path = "/";
    drive.Compressed = true;
    drive.Label.clear();
    EXPECT_EQ(driveNodeText(drive, true), "/  (ext4) Compressed");
}

TEST(DriveNodes, PlaceholdersTickFixedDrivesOnlyAtStartUp) {
    test::TempDir tmp;
    SpaceModel model;
    DriveInfo fixed{tmp.path(), "", "ext4", DriveKind::Fixed, false, 0};
    DriveInfo remote{tmp.path(), "", "nfs", DriveKind::Remote, false, 0};
    // Nothing creates this folder, so its placeholder call returns null.
    DriveInfo missing{tmp / "nowhere", "", "ext4", DriveKind::Fixed, false, 0};

    const TDirInfo* a = addStartupPlaceholder(model, fixed);
    const TDirInfo* b = addStartupPlaceholder(model, remote);
    const TDirInfo* c = addUnscannedPlaceholder(model, remote);
    EXPECT_EQ(addStartupPlaceholder(model, missing), nullptr);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->Marked);
    EXPECT_EQ(a->ImageIndex, kImageDriveMarked);
    EXPECT_EQ(a->Text, tmp.path() + "/  (ext4)");
    EXPECT_FALSE(b->Marked);
    EXPECT_EQ(b->ImageIndex, kImageDriveUnmarked);
    EXPECT_TRUE(b->CompressedOrRemote);  // a network drive at start-up
    EXPECT_FALSE(c->CompressedOrRemote); // after a scan only compression counts
    EXPECT_FALSE(a->Scanned || b->Scanned || c->Scanned);
    // Four calls leave three roots: the failed one adds none, and sharing one path does not merge
    // the others.
    EXPECT_EQ(model.Roots.size(), 3U);
}

} // namespace
} // namespace vorsetta
