/*
 * Checks the marks of folder nodes and the sum of duplicate sizes over a subtree. Each test builds
 * a small tree by hand with addDir, without a scan, then calls toggleMark or SumdSize on one node
 * and looks at the nodes below it. A node's image and its Marked flag have to change together,
 * except for the archive folder, which keeps both.
 */
#include "model/NodeMarks.h"

#include "model/SpaceModel.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TDirInfo* addDir(SpaceModel& model, TDirInfo* parent, std::int8_t image) {
    auto record = std::make_unique<TDirInfo>();
    record->ImageIndex = image;
    // Marked is derived from the image so that the two agree from the start; an archive folder
    // therefore begins unmarked.
    record->Marked = image == kImageDirMarked || image == kImageDriveMarked;
    return model.addNode(parent, std::move(record));
}

TEST(NodeMarks, ImagesFlipAndTheArchiveFolderStays) {
    EXPECT_EQ(toggledImage(kImageDirUnmarked), kImageDirMarked);
    EXPECT_EQ(toggledImage(kImageDirMarked), kImageDirUnmarked);
    EXPECT_EQ(toggledImage(kImageDriveUnmarked), kImageDriveMarked);
    EXPECT_EQ(toggledImage(kImageDriveMarked), kImageDriveUnmarked);
    EXPECT_EQ(toggledImage(kImageArchive), kImageArchive);
    // An image that is neither a folder nor a drive image comes out as the archive image, not
    // unchanged.
    EXPECT_EQ(toggledImage(kImageUnused), kImageArchive);
}

TEST(NodeMarks, AClickInvertsEveryMarkOfTheSubtreeAndASecondRestoresThem) {
    SpaceModel model;
    TDirInfo* drive = addDir(model, nullptr, kImageDriveMarked);
    TDirInfo* a = addDir(model, drive, kImageDirMarked);
    TDirInfo* b = addDir(model, a, kImageDirUnmarked);
    TDirInfo* archive = addDir(model, drive, kImageArchive);
    TDirInfo* other = addDir(model, nullptr, kImageDriveMarked);

    toggleMark(*drive);
    EXPECT_EQ(drive->ImageIndex, kImageDriveUnmarked);
    EXPECT_FALSE(drive->Marked);
    EXPECT_EQ(a->ImageIndex, kImageDirUnmarked);
    EXPECT_FALSE(a->Marked);
    EXPECT_EQ(b->ImageIndex, kImageDirMarked); // inverted, not copied from the drive
    EXPECT_TRUE(b->Marked);
    EXPECT_EQ(archive->ImageIndex, kImageArchive);
    EXPECT_FALSE(archive->Marked);
    EXPECT_TRUE(other->Marked); // another drive is not below it

    // Since each mark is inverted on its own, a second click brings back the mixed state: a
    // marked, b not.
    toggleMark(*drive);
    EXPECT_TRUE(drive->Marked);
    EXPECT_TRUE(a->Marked);
    EXPECT_FALSE(b->Marked);
    EXPECT_FALSE(archive->Marked);
}

TEST(NodeMarks, DeepTreesNeedNoRecursion) {
    SpaceModel model;
    TDirInfo* top = addDir(model, nullptr, kImageDriveMarked);
    TDirInfo* node = top;
    // One chain of 100000 folders, where a call per level could exhaust the stack. Each adds 2,
    // which gives the 200000 below.
    for (int level = 0; level < 100000; ++level) {
        node = addDir(model, node, kImageDirMarked);
        node->DupSize = 2;
    }
    toggleMark(*top);
    EXPECT_FALSE(node->Marked);
    EXPECT_EQ(SumdSize(*top), 200000u);
}

TEST(NodeMarks, SumdSizeAddsTheSubtreeOnly) {
    SpaceModel model;
    TDirInfo* drive = addDir(model, nullptr, kImageDriveMarked);
    TDirInfo* a = addDir(model, drive, kImageDirMarked);
    TDirInfo* b = addDir(model, a, kImageDirMarked);
    TDirInfo* c = addDir(model, drive, kImageDirMarked);
    a->DupSize = 10;
    b->DupSize = 5;
    c->DupSize = 100;
    EXPECT_EQ(SumdSize(*a), 15u);
    EXPECT_EQ(SumdSize(*b), 5u);
    EXPECT_EQ(SumdSize(*drive), 115u);
    // The new folder has no duplicates of its own, and the 100 of its parent c must not be counted
    // for it.
    EXPECT_EQ(SumdSize(*addDir(model, c, kImageDirMarked)), 0u);
}

} // namespace
} // namespace vorsetta
