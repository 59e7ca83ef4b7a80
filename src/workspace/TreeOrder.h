#pragma once

#include "workspace/TreeFigures.h"

#include <cstdint>
#include <vector>

namespace vorsetta {

class SpaceModel;
struct TDirInfo;

// The order in which the directory tree shows the nodes of a space model, apart from the
// model's own order: every level sorted by one column. The model's Children keep the text
// order that the scan, the hunt and the marks rely on; only the view follows this one.
//
// The nodes lie in one array, level after level, the children of each node side by side,
// so that a view finds a node's children, parent and row in O(1).
class TreeOrder {
public:
    struct Entry {
        TDirInfo* Dir = nullptr;
        std::int32_t Parent = -1; // index of the parent's entry, -1 for a root
        std::int32_t Row = 0;     // place among its siblings in this order
        std::int32_t FirstChild = 0;
        std::int32_t ChildCount = 0;
        // The node takes marks (it is not the archive folder). Kept here, so that a view
        // asking each row for its flags does not read a million scattered records.
        bool Markable = true;
    };

    // Lays out every node of `model` with each level sorted by `column`: by the model's own
    // order for the name column (reversed when `descending`), by the figure otherwise,
    // largest first when `descending`; nodes of equal figures keep the model's order.
    void build(const SpaceModel& model, TreeColumn column, bool descending);
    // Forgets every node (the model is about to be released).
    void clear();

    [[nodiscard]] std::int32_t rootCount() const { return rootCount_; }
    [[nodiscard]] std::int32_t size() const { return static_cast<std::int32_t>(entries_.size()); }
    [[nodiscard]] const Entry& at(std::int32_t entry) const {
        return entries_[static_cast<std::size_t>(entry)];
    }
    // The entry of child `row` of `parent` (-1 for the roots), or -1 when there is none.
    [[nodiscard]] std::int32_t child(std::int32_t parent, std::int32_t row) const;
    // The entry of `node`, or -1 when it is not laid out. Searches each level from the root
    // down, so it costs the siblings of the node and its ancestors.
    [[nodiscard]] std::int32_t find(const TDirInfo* node) const;

private:
    std::vector<Entry> entries_;
    std::int32_t rootCount_ = 0;
};

} // namespace vorsetta
