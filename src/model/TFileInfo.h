#pragma once

#include "model/NameArena.h"
#include "platform/FileTime.h"

#include <cstdint>

namespace vorsetta {

struct TDirInfo;

inline constexpr std::uint8_t kAccessOutsideFileTime = 0xFF;

// Attribute bits of a file record, as the directory listing reports them.
enum FileAttribute : std::uint32_t {
    kAttrReadOnly = 0x01, // the owner may not write
    kAttrHidden = 0x02,   // the name starts with "."
    kAttrSystem = 0x04,   // owned by root
    kAttrArchive = 0x20,  // a regular file
};

// One file of the space model. Records live in the model's pool (owned by AllFiles) and
// are reached through pointers from AllFiles and from their directory's Files.
// Kept small on purpose: a scan of a few million files holds one of these per file.
struct TFileInfo {
    std::uint64_t Size = 0;
    TDirInfo* Dir = nullptr;
    NameRef Name;
    FileTime LastAccess = 0;
    FileTime LastWrite = 0;
    FileTime Created = 0;
    // The file's inode on its drive's device; tells hard links of one file apart from copies.
    std::uint64_t Inode = 0;
    std::uint32_t Crc = 0;     // 0: not computed
    std::int32_t DupGroup = 0; // 0: in no duplicate group
    // Names the file has on its file system (st_nlink). The scan counts the bytes of a file
    // of several names once, at the first name it meets.
    std::uint32_t Links = 1;
    std::uint8_t Attributes = 0; // FileAttribute bits
    // The file type bits of st_mode (S_IFREG, S_IFLNK ...) shifted down to the low four, so
    // that no phase opens a FIFO or device; mode() gives them back in place.
    std::uint8_t Type = 0;
    bool IsDuplicate = false;
    // The access time's nanoseconds below LastAccess's 100 ns (0 to 99), so that the time the
    // scan read can be put back exactly; kAccessOutsideFileTime when that time lies before
    // 1601 or after 30828, where LastAccess cannot hold it.
    std::uint8_t AccessRest = 0;

    // Slack at the volume's real cluster size, always below the cluster size: what the last
    // cluster of the file leaves unused, 0 on a compressed or remote volume. Worked out from
    // Size and Dir, so that the record does not hold it.
    [[nodiscard]] std::uint32_t Waste() const;

    [[nodiscard]] std::uint32_t mode() const { return std::uint32_t{Type} << 12; }
    void setMode(std::uint32_t mode) { Type = static_cast<std::uint8_t>((mode & 0170000) >> 12); }
    [[nodiscard]] bool isRegular() const { return mode() == 0100000; }
    [[nodiscard]] bool isSymlink() const { return mode() == 0120000; }
};

} // namespace vorsetta
