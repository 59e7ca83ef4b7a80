#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorsetta {

// Counts live slots among n slots that start all live, with O(log n) kill, rank and select
// (a Fenwick tree). ReportList uses it to find row positions among removed rows without
// moving the rows themselves.
class LiveRowCounter {
public:
    // Makes `slots` slots, all live.
    void reset(std::size_t slots);
    void clear() { tree_.clear(); }

    // Marks the live slot `slot` as dead.
    void kill(std::size_t slot);
    // Live slots before `slot`.
    [[nodiscard]] std::size_t liveBefore(std::size_t slot) const;
    // The slot of the live slot with rank `rank` (0-based); rank must be below the live count.
    [[nodiscard]] std::size_t select(std::size_t rank) const;

private:
    std::vector<std::uint32_t> tree_; // 1-based; tree_[0] unused
    std::size_t topBit_ = 0;
};

} // namespace vorsetta
