#include "workspace/LiveRowCounter.h"

namespace vorsetta {

void LiveRowCounter::reset(std::size_t slots) {
    tree_.assign(slots + 1, 0);
    // With every slot counting 1, node i covers lowbit(i) slots.
    for (std::size_t i = 1; i <= slots; ++i)
        tree_[i] = static_cast<std::uint32_t>(i & (~i + 1));
    topBit_ = 1;
    while (topBit_ * 2 <= slots)
        topBit_ *= 2;
}

void LiveRowCounter::kill(std::size_t slot) {
    for (std::size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1))
        --tree_[i];
}

std::size_t LiveRowCounter::liveBefore(std::size_t slot) const {
    std::size_t sum = 0;
    for (std::size_t i = slot; i > 0; i -= i & (~i + 1))
        sum += tree_[i];
    return sum;
}

std::size_t LiveRowCounter::select(std::size_t rank) const {
    // Descend to the last position whose prefix count is at most `rank`; the slot after it
    // holds the live slot sought.
    std::size_t pos = 0;
    std::size_t left = rank;
    for (std::size_t step = topBit_; step > 0; step /= 2) {
        const std::size_t next = pos + step;
        if (next < tree_.size() && tree_[next] <= left) {
            pos = next;
            left -= tree_[next];
        }
    }
    return pos; // 0-based slot = (1-based position pos + 1) - 1
}

} // namespace vorsetta
