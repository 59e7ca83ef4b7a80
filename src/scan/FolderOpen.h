#pragma once

#include <cstdint>
#include <fcntl.h>

namespace vorsetta {

// How the scan opens a folder for listing: never through a link at the last step, never
// blocking on a FIFO that took a folder's place.
inline constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Opens the folder `name` at `at` with `flags`, and with O_NOATIME where the system allows
// it (our own folders, or any as root), so that listing a folder leaves its access time as
// it was. Folders of other owners refuse O_NOATIME with EPERM and are opened without it.
int openFolderAt(int at, const char* name, int flags);

// Where a folder open at a descriptor lies: its device and inode, and the mount it was
// reached through, on kernels that tell (STATX_MNT_ID; 0 where they do not); and the bytes
// the folder itself takes, which grow with its entries on every file system.
struct FolderPlace {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t MountId = 0;
    std::uint64_t Bytes = 0;
};

[[nodiscard]] FolderPlace placeOf(int fd);

// True when `fd` is open on the file of that device and inode.
[[nodiscard]] bool sameFile(int fd, std::uint64_t device, std::uint64_t inode);

} // namespace vorsetta
