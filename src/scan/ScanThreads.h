#pragma once

#include <string>

namespace vorsetta {

// Threads beyond which a scan gets no faster on this kind of machine: the kernel's locks on
// one file system's dentries and inodes are the limit from there on.
inline constexpr unsigned kMaxScanThreads = 16;

// The threads a scan of the folder `root` lists with by default: one per core this process
// may run on, at most
// kMaxScanThreads; one on a rotational disk, where seeks in parallel make the scan slower.
[[nodiscard]] unsigned defaultScanThreads(const std::string& root);

// True when the block device that holds `root` reports a rotational disk
// (/sys/dev/block/MAJOR:MINOR/queue/rotational, or its whole disk's for a partition).
[[nodiscard]] bool onRotationalDisk(const std::string& root);

} // namespace vorsetta
