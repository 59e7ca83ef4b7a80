#pragma once

#include "model/TDirInfo.h"

#include <cstdint>

namespace vorsetta {

// The image a click on a node's icon gives: a directory or a drive flips between marked
// and unmarked; the archive folder (and the unused image 5) stays the archive folder.
[[nodiscard]] constexpr std::int8_t toggledImage(std::int8_t image) {
    switch (image) {
    case kImageDirUnmarked:
        return kImageDirMarked;
    case kImageDirMarked:
        return kImageDirUnmarked;
    case kImageDriveUnmarked:
        return kImageDriveMarked;
    case kImageDriveMarked:
        return kImageDriveUnmarked;
    default:
        return kImageArchive;
    }
}

// What a click on `node`'s icon does to the marks: the node flips, and so does every node of
// its subtree, each on its own (a click inverts the marks below instead of copying the
// node's new state down). Marked follows the new image; the archive folder stays unmarked.
void toggleMark(TDirInfo& node);

// Duplicate bytes of `node`'s subtree: its own DupSize and that of every node below it.
[[nodiscard]] std::uint64_t SumdSize(const TDirInfo& node);

} // namespace vorsetta
