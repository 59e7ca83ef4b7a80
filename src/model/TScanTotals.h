#pragma once

#include "model/TDirInfo.h"
#include "platform/FileTime.h"

#include <cstdint>

namespace vorsetta {

// Totals of a directory's whole subtree, handed from the scan of a directory to its caller.
// They equal the same-named fields of the directory's record once its scan is over.
struct TScanTotals {
    FileTime LastAccess = 0;
    std::uint64_t Size = 0;
    std::int32_t FileCount = 0;
    WasteArray Waste{};

    [[nodiscard]] static TScanTotals of(const TDirInfo& dir) {
        return {dir.LastAccess, dir.Size, dir.FileCount, dir.Waste};
    }
};

} // namespace vorsetta
