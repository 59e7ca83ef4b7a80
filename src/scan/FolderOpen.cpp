/*
 * Opens folders and reads their identity from the descriptor, so a folder reopened by name can be
 * checked against the one recorded.
 */
#include "scan/FolderOpen.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vorsetta {

int openFolderAt(int at, const char* name, int flags) {
    const int fd = ::openat(at, name, flags | O_NOATIME);
    // Only EPERM earns a second try; other failures keep the first call's errno.
    return fd >= 0 || errno != EPERM ? fd : ::openat(at, name, flags);
}

FolderPlace placeOf(int fd) {
    struct statx info {};
    FolderPlace place;
    // On failure all fields stay 0.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_SIZE | STATX_MNT_ID, &info) != 0)
        return place;
    place.Device = makedev(info.stx_dev_major, info.stx_dev_minor);
    place.Inode = info.stx_ino;
    place.Bytes = info.stx_size;
    if ((info.stx_mask & STATX_MNT_ID) != 0)
        place.MountId = info.stx_mnt_id;
    return place;
}

bool sameFile(int fd, std::uint64_t device, std::uint64_t inode) {
    struct stat st {};
    // A failed fstat counts as a different file.
    return ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

} // namespace vorsetta
