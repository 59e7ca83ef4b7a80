#pragma once

#include <cstdint>
#include <string>

namespace vorsetta {

// Totals of the file system that holds `root` (a drive path, with or without a closing
// "/"): all bytes, the free bytes the user may write to (without the blocks kept for root)
// and the bytes of one cluster (the fragment size), exact in 64 bits. Returns false, leaving the
// outputs alone, when the system cannot tell.
bool BKGetDiskFreeSpace(const std::string& root, std::uint64_t& TotalBytes,
                        std::uint64_t& FreeBytes, std::int32_t& ClusterBytes);

} // namespace vorsetta
