#pragma once

#include <cstddef>
#include <system_error>
#include <vector>

namespace vorsetta {

// Starts up to `count` threads running `run`, appended to `threads`: as many as the system
// grants. When it refuses one (a limit on processes), those started are kept and the work
// goes on with them, or with none; so a caller's result never depends on how many it got.
template <class Thread, class Run>
void startThreads(std::vector<Thread>& threads, std::size_t count, const Run& run) {
    threads.reserve(threads.size() + count);
    try {
        for (std::size_t i = 0; i < count; ++i)
            threads.emplace_back(run);
    } catch (const std::system_error&) {
    }
}

} // namespace vorsetta
