/*
 * Checks that otherCopyPaths lists the paths of the files sharing a file's DupGroup, without the
 * file itself.
 */
#include "workspace/DuplicateCopies.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorsetta {
namespace {

TEST(DuplicateCopies, TheOtherMembersOfTheGroupInAllFilesOrder) {
    SpaceModel model;
    TDirInfo* root = model.addNode(nullptr, std::make_unique<TDirInfo>(), "/");
    TDirInfo* data = model.addNode(root, std::make_unique<TDirInfo>(), "data");
    TFileInfo* a = model.addFile(data, "a.doc");
    TFileInfo* loner = model.addFile(data, "loner");
    // b sits in another folder and is added between a and c, so the expected lists show that
    // neither the folder nor the file asked about disturbs the order.
    TFileInfo* b = model.addFile(root, "b.doc");
    TFileInfo* c = model.addFile(data, "c.doc");
    TFileInfo* other = model.addFile(data, "other");
    for (TFileInfo* member : {a, b, c})
        member->DupGroup = 3;
    // A group with a single member has no other copies.
    other->DupGroup = 4;

    EXPECT_EQ(otherCopyPaths(model, *b), (std::vector<std::string>{"/data/a.doc", "/data/c.doc"}));
    EXPECT_EQ(otherCopyPaths(model, *a), (std::vector<std::string>{"/b.doc", "/data/c.doc"}));
    EXPECT_TRUE(otherCopyPaths(model, *other).empty());
    // Files in no group are not one big group.
    EXPECT_TRUE(otherCopyPaths(model, *loner).empty());
}

} // namespace
} // namespace vorsetta
