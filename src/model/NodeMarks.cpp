/*
 * Applies a mark flip or a DupSize sum to the node itself, then to the nodes below it through
 * forEachInTreeOrder.
 */
#include "model/NodeMarks.h"

#include "model/TreeWalk.h"

namespace vorsetta {

namespace {

void flip(TDirInfo& node) {
    node.ImageIndex = toggledImage(node.ImageIndex);
    // Derived from the new image, so the two agree.
    node.Marked = node.ImageIndex == kImageDirMarked || node.ImageIndex == kImageDriveMarked;
}

} // namespace

void toggleMark(TDirInfo& node) {
    flip(node);
    forEachInTreeOrder(node.Children, flip);
}

std::uint64_t SumdSize(const TDirInfo& node) {
    std::uint64_t sum = node.DupSize;
    forEachInTreeOrder(node.Children, [&sum](const TDirInfo& below) { sum += below.DupSize; });
    return sum;
}

} // namespace vorsetta
