#pragma once

#include <string>

namespace vorsetta {

// Threads beyond which a scan gets no faster: on a 15-core machine a tree of a million files
// took 0.66 s on 2 threads, 0.19 s on 8, 0.14 s on 12 and 0.18 s on 15; /usr 0.07 to 0.08 s
// from 8 on. More threads only list further ahead of the walk, which costs memory, and
// contend for the pool's lock and the kernel's.
inline constexpr unsigned kMaxScanThreads = 12;

// The threads a scan of the folder `root` lists with by default: one more than the cores this
// process may run on (one on a single core), at most kMaxScanThreads; one on a rotational
// disk, where seeks in parallel make the scan slower.
[[nodiscard]] unsigned defaultScanThreads(const std::string& root);

// True when the block device that holds `root` reports a rotational disk
// (/sys/dev/block/MAJOR:MINOR/queue/rotational, or its whole disk's for a partition).
[[nodiscard]] bool onRotationalDisk(const std::string& root);

} // namespace vorsetta
