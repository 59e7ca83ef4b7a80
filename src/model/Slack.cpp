#include "model/Slack.h"

namespace vorsetta {

void addFileToTotals(TDirInfo& dir, TFileInfo& file) {
    const std::uint64_t size = file.Size;
    if (!dir.CompressedOrRemote && dir.ClusterSize > 0) {
        const auto cluster = static_cast<std::uint64_t>(dir.ClusterSize);
        const std::uint64_t rest = size % cluster;
        if (rest > 0) {
            dir.Waste[0] += cluster - rest;
            file.Waste = static_cast<std::uint32_t>(cluster - rest);
        }
        for (int k = 1; k < kWasteSlots; ++k) {
            const std::uint64_t hypothetical = hypotheticalCluster(k);
            const std::uint64_t r = size % hypothetical;
            if (r > 0)
                dir.Waste[static_cast<std::size_t>(k)] += hypothetical - r;
        }
    }
    dir.Size += size;
    dir.FileCount += 1;
    if (file.LastAccess > dir.LastAccess)
        dir.LastAccess = file.LastAccess;
}

void foldSubdirectory(TDirInfo& dir, const TScanTotals& sub) {
    if (sub.LastAccess > dir.LastAccess)
        dir.LastAccess = sub.LastAccess;
    dir.Size += sub.Size;
    dir.FileCount += sub.FileCount;
    if (!dir.CompressedOrRemote) {
        for (int k = 1; k < kWasteSlots; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            dir.Waste[slot] += sub.Waste[slot] + hypotheticalCluster(k);
        }
        dir.Waste[0] += sub.Waste[0] + static_cast<std::uint64_t>(dir.ClusterSize);
    }
}

} // namespace vorsetta
