/*
 * Adds up size, file count, latest access date and slack per directory. Slot 0 of Waste uses the
 * volume's own cluster size, the later slots the sizes from hypotheticalCluster. foldSubdirectory
 * adds a subdirectory's totals as they stand, so they must be complete by then and be folded once.
 */
#include "model/Slack.h"

namespace vorsetta {

namespace {

// The slack of a file of `size` bytes in `dir` at the volume's real cluster size (0 on a
// compressed or remote volume).
std::uint32_t ownSlack(const TDirInfo& dir, std::uint64_t size) {
    if (dir.CompressedOrRemote || dir.ClusterSize <= 0)
        return 0;
    const auto cluster = static_cast<std::uint64_t>(dir.ClusterSize);
    // With clusters of 4096, 5000 bytes leave a rest of 904 and so 3192 of slack; 8192 bytes, or
    // none, leave 0.
    const std::uint64_t rest = size % cluster;
    return rest > 0 ? static_cast<std::uint32_t>(cluster - rest) : 0;
}

void countName(TDirInfo& dir, const TFileInfo& file) {
    dir.FileCount += 1;
    if (file.LastAccess > dir.LastAccess)
        dir.LastAccess = file.LastAccess;
}

} // namespace

std::uint32_t TFileInfo::Waste() const {
    return Dir != nullptr ? ownSlack(*Dir, Size) : 0;
}

void addFileToTotals(TDirInfo& dir, const TFileInfo& file) {
    const std::uint64_t size = file.Size;
    if (!dir.CompressedOrRemote && dir.ClusterSize > 0) {
        dir.Waste[0] += ownSlack(dir, size);
        for (int k = 1; k < kWasteSlots; ++k) {
            const std::uint64_t hypothetical = hypotheticalCluster(k);
            const std::uint64_t r = size % hypothetical;
            if (r > 0)
                dir.Waste[static_cast<std::size_t>(k)] += hypothetical - r;
        }
    }
    dir.Size += size;
    countName(dir, file);
}

void addFurtherNameToTotals(TDirInfo& dir, const TFileInfo& file) {
    countName(dir, file);
}

void foldSubdirectory(TDirInfo& dir, const TScanTotals& sub) {
    if (sub.LastAccess > dir.LastAccess)
        dir.LastAccess = sub.LastAccess;
    dir.Size += sub.Size;
    dir.FileCount += sub.FileCount;
    // Size and count are folded on every volume, slack only here. At a cluster size of 4096, a
    // subdirectory with 3192 in slot 0 adds 7288, and an empty one still adds 4096.
    if (!dir.CompressedOrRemote) {
        for (int k = 1; k < kWasteSlots; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            dir.Waste[slot] += sub.Waste[slot] + hypotheticalCluster(k);
        }
        dir.Waste[0] += sub.Waste[0] + static_cast<std::uint64_t>(dir.ClusterSize);
    }
}

} // namespace vorsetta
