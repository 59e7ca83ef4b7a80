#pragma once

#include "platform/Processors.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <thread>
#include <type_traits>
#include <vector>

namespace vorsetta {

// Threads among which work on `count` items is shared out: one below `threshold`, where
// starting threads costs more than it wins; else one per processor this process may run on,
// at most 16.
[[nodiscard]] inline std::size_t threadsFor(std::size_t count, std::size_t threshold) {
    return count < threshold ? 1 : std::min<std::size_t>(usableProcessors(), 16);
}

// Calls `work(first, last)` for consecutive slices of [0, count), one slice per thread, and
// waits for all of them. `work` must be safe to run on several slices at once. Work that
// takes three arguments, `work(slice, first, last)`, is also told which slice it has, from 0:
// called with the same count and threads, the slices are the same.
template <typename Work> void inSlices(std::size_t count, std::size_t threads, const Work& work) {
    const auto call = [&work](std::size_t slice, std::size_t first, std::size_t last) {
        if constexpr (std::is_invocable_v<const Work&, std::size_t, std::size_t, std::size_t>)
            work(slice, first, last);
        else
            work(first, last);
    };
    if (threads <= 1) {
        call(0, 0, count);
        return;
    }
    std::vector<std::jthread> pool;
    const std::size_t slice = (count + threads - 1) / threads;
    for (std::size_t first = 0; first < count; first += slice)
        pool.emplace_back([&call, number = first / slice, first,
                           last = std::min(count, first + slice)] { call(number, first, last); });
}

// Stable sort of `items` with `less`, items moved and never copied: from `threshold` items
// on, each thread sorts a slice, then neighbouring runs are merged pairwise, the merges of
// one round side by side. Merging takes the left run's element first among equals, so the
// whole stays stable.
template <typename Item, typename Less>
void parallelStableSort(std::vector<Item>& items, std::size_t threshold, const Less& less) {
    const std::size_t count = items.size();
    const std::size_t threads = threadsFor(count, threshold);
    if (threads == 1) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    const std::size_t run = (count + threads - 1) / threads;
    const auto at = [&items](std::size_t i) {
        return items.begin() + static_cast<std::ptrdiff_t>(i);
    };
    inSlices(count, threads, [&](std::size_t first, std::size_t last) {
        std::stable_sort(at(first), at(last), less);
    });
    std::vector<Item> merged(count);
    for (std::size_t width = run; width < count; width *= 2) {
        std::vector<std::jthread> pool;
        for (std::size_t first = 0; first < count; first += 2 * width) {
            const std::size_t middle = std::min(count, first + width);
            const std::size_t last = std::min(count, first + 2 * width);
            pool.emplace_back([&, first, middle, last] {
                std::merge(std::make_move_iterator(at(first)), std::make_move_iterator(at(middle)),
                           std::make_move_iterator(at(middle)), std::make_move_iterator(at(last)),
                           merged.begin() + static_cast<std::ptrdiff_t>(first), less);
            });
        }
        pool.clear(); // joins the round
        items.swap(merged);
    }
}

} // namespace vorsetta
