#include "model/NodeMarks.h"

#include <vector>

namespace vorsetta {

namespace {

void flip(TDirInfo& node) {
    node.ImageIndex = toggledImage(node.ImageIndex);
    node.Marked = node.ImageIndex == kImageDirMarked || node.ImageIndex == kImageDriveMarked;
}

// Calls `visit` for every node below `top`, with its own stack: a tree may be thousands of
// levels deep.
template <typename Node, typename Visit> void forEachBelow(Node& top, Visit visit) {
    std::vector<Node*> stack;
    for (const auto& child : top.Children)
        stack.push_back(child.get());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        visit(*node);
        for (const auto& child : node->Children)
            stack.push_back(child.get());
    }
}

} // namespace

void toggleMark(TDirInfo& node) {
    flip(node);
    forEachBelow(node, flip);
}

std::uint64_t SumdSize(const TDirInfo& node) {
    std::uint64_t sum = node.DupSize;
    forEachBelow(node, [&sum](const TDirInfo& below) { sum += below.DupSize; });
    return sum;
}

} // namespace vorsetta
