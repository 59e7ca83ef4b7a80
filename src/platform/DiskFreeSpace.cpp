#include "platform/DiskFreeSpace.h"

#include <limits>
#include <sys/statvfs.h>

namespace vorsetta {

bool BKGetDiskFreeSpace(const std::string& root, std::uint64_t& TotalBytes,
                        std::uint64_t& FreeBytes, std::int32_t& ClusterBytes) {
    struct statvfs info {};
    if (::statvfs(root.empty() ? "/" : root.c_str(), &info) != 0)
        return false;
    const std::uint64_t cluster = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    TotalBytes = static_cast<std::uint64_t>(info.f_blocks) * cluster;
    // What the user can still write, as df's Avail: the blocks kept for root are no free
    // space to the user, as a disk without quotas reports it on the system the figures
    // first came from.
    FreeBytes = static_cast<std::uint64_t>(info.f_bavail) * cluster;
    ClusterBytes = cluster > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(cluster);
    return true;
}

} // namespace vorsetta
