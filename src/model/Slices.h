#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace vorsetta {

// Threads among which work on `count` items is shared out: one below `threshold`, where
// starting threads costs more than it wins; else one per core, at most 16.
[[nodiscard]] inline std::size_t threadsFor(std::size_t count, std::size_t threshold) {
    return count < threshold ? 1
                             : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
}

// Calls `work(first, last)` for consecutive slices of [0, count), one slice per thread, and
// waits for all of them. `work` must be safe to run on several slices at once.
template <typename Work> void inSlices(std::size_t count, std::size_t threads, const Work& work) {
    if (threads <= 1) {
        work(std::size_t{0}, count);
        return;
    }
    std::vector<std::jthread> pool;
    const std::size_t slice = (count + threads - 1) / threads;
    for (std::size_t first = 0; first < count; first += slice)
        pool.emplace_back(
            [&work, first, last = std::min(count, first + slice)] { work(first, last); });
}

} // namespace vorsetta
