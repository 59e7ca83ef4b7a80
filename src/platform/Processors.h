#pragma once

#include <algorithm>
#include <sched.h>
#include <thread>

namespace vorsetta {

// The processors this process may run on (taskset, cgroups), not all the machine has; at
// least 1.
[[nodiscard]] inline unsigned usableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(count, 1));
}

} // namespace vorsetta
