#pragma once

#include "model/TDirInfo.h"

#include <memory>
#include <vector>

namespace vorsetta {

// Calls `visit` for every node of the trees that `level` holds (the roots, or the children
// of one node), in tree order: a node before its children. The walk keeps its own stack, so
// a tree of any depth is fine.
template <typename Visit>
void forEachInTreeOrder(const std::vector<std::unique_ptr<TDirInfo>>& level, const Visit& visit) {
    std::vector<TDirInfo*> stack;
    for (auto it = level.rbegin(); it != level.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        TDirInfo* node = stack.back();
        stack.pop_back();
        visit(*node);
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
}

// The same for `node` and its whole subtree.
template <typename Visit> void forEachInSubtree(TDirInfo& node, const Visit& visit) {
    visit(node);
    forEachInTreeOrder(node.Children, visit);
}

} // namespace vorsetta
