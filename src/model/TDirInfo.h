#pragma once

#include "model/FileList.h"
#include "model/NameArena.h"
#include "model/TFileInfo.h"
#include "platform/FileTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// Number of slack figures per directory: index 0 at the volume's real cluster size,
// index k (1..6) at 2^k * 1024 bytes.
inline constexpr int kWasteSlots = 7;
using WasteArray = std::array<std::uint64_t, kWasteSlots>;

// The hypothetical cluster size of slack index k (1..6).
[[nodiscard]] constexpr std::uint64_t hypotheticalCluster(int k) {
    return std::uint64_t{1024} << k;
}

// Node images of the directory tree; the selected image always equals the image.
enum NodeImage : std::int8_t {
    kImageDirUnmarked = 0,
    kImageDirMarked = 1,
    kImageDriveUnmarked = 2,
    kImageDriveMarked = 3,
    kImageArchive = 4,
    kImageUnused = 5,
};

// One directory or drive root, and at once its node in the directory tree: the node owns
// its children, which own theirs. A drive root has no Parent.
struct TDirInfo {
    // The folder's own name as the listing gave it; for a drive root its whole path. A folder
    // keeps no path of its own, so a tree of any depth costs the same per folder.
    NameRef Name;
    std::uint64_t Size = 0;
    std::int32_t FileCount = 0;
    WasteArray Waste{};
    std::int32_t ClusterSize = 0;
    bool Marked = false;
    bool Scanned = false;
    bool CompressedOrRemote = false;
    bool IsArchive = false;
    FileTime LastAccess = 0;
    FileList Files; // not owned; in listing order
    std::int32_t DupCount = 0;
    std::uint64_t DupSize = 0;
    // Why the folder could not be listed whole (an errno value), or 0 when it was: its
    // totals then hold only what could be read.
    std::int32_t ReadError = 0;

    // The tree node.
    // How many of the parent's files the listing gave before this folder: a scanned tree's
    // files join AllFiles in listing order, with each folder's files where it was met.
    std::uint32_t FilesBefore = 0;
    TDirInfo* Parent = nullptr;
    std::vector<std::unique_ptr<TDirInfo>> Children; // in tree order
    std::string Text;                                // the node's caption
    std::int8_t ImageIndex = kImageDirMarked;
    std::int32_t Row = 0;   // index in the parent's Children (or among the roots)
    std::int32_t Level = 0; // 0 for a drive root
    // Device and inode of the directory itself (0 for placeholders).
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    [[nodiscard]] bool isRoot() const { return Parent == nullptr; }

    // The full path without a trailing "/" ("/" stays "/"): the root's path and the names
    // down to this folder, joined with one "/". Made anew at each call, in one allocation.
    [[nodiscard]] std::string Path() const;

    // The names from below `ancestor` (a folder above this one, or this one) down to this
    // folder and then `last`, joined with "/": the path of `last` relative to `ancestor`.
    [[nodiscard]] std::string PathBelow(const TDirInfo& ancestor, std::string_view last) const;
};

} // namespace vorsetta
