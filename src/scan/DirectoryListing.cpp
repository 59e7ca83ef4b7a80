#include "scan/DirectoryListing.h"

#include "model/Slices.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

bool DirectoryListing::stat(int dirFd, const char* name, ListedEntry& entry) {
    struct statx info {};
    constexpr unsigned kMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_INO |
                               STATX_NLINK | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kMask, &info) != 0)
        return false;
    entry.Mode = static_cast<std::uint16_t>(info.stx_mode);
    entry.IsDirectory = S_ISDIR(info.stx_mode);
    entry.OwnedByRoot = info.stx_uid == 0;
    entry.Size = info.stx_size;
    entry.Inode = info.stx_ino;
    entry.Links = info.stx_nlink;
    entry.LastAccess = fileTimeFromUnix(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    entry.AccessRest = fitsFileTime(info.stx_atime.tv_sec)
                           ? static_cast<std::uint8_t>(info.stx_atime.tv_nsec % 100U)
                           : kAccessOutsideFileTime;
    entry.LastWrite = fileTimeFromUnix(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    entry.Created = (info.stx_mask & STATX_BTIME) != 0
                        ? fileTimeFromUnix(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                        : entry.LastWrite;
    return true;
}

bool DirectoryListing::read(int fd, std::size_t threads) {
    names_.clear();
    entries_.clear();
    error_ = 0;
    // getdents64 straight into one buffer: no DIR stream, no second descriptor. The names
    // first, then statx of each entry but the subfolders.
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A folder removed while it is listed simply ends.
            if (errno != ENOENT)
                error_ = errno;
            break;
        }
        if (got == 0)
            break;
        for (ssize_t pos = 0; pos < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer + pos);
            pos += item->d_reclen;
            const char* name = item->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            ListedEntry entry;
            // Opening a subdirectory tells all it needs; no statx of its own.
            entry.IsDirectory = item->d_type == DT_DIR;
            const std::string_view view(name);
            entry.NameOffset = static_cast<std::uint32_t>(names_.size());
            entry.NameLength = static_cast<std::uint16_t>(view.size()); // at most 255
            names_.append(view);
            names_.push_back('\0');
            entries_.push_back(entry);
        }
    }
    // A big folder's statx calls are shared among threads, each on a slice of its entries;
    // each entry keeps why it could not be looked at, so the folder's error is the same
    // however many threads there were.
    std::vector<int> failed(entries_.size(), 0);
    inSlices(entries_.size(), entries_.size() >= kEntriesPerThread ? threads : 1,
             [this, fd, &failed](std::size_t first, std::size_t last) {
                 for (std::size_t i = first; i < last; ++i)
                     if (!entries_[i].IsDirectory && !stat(fd, cName(entries_[i]), entries_[i]))
                         failed[i] = errno != 0 ? errno : EIO;
             });
    std::size_t kept = 0;
    int entryError = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (failed[i] == 0)
            entries_[kept++] = entries_[i];
        else if (failed[i] != ENOENT) // else gone since the listing
            entryError = failed[i];   // not ours to look at (a folder we may list but not search)
    }
    entries_.resize(kept);
    // The listing may wait a while for the walk; it keeps no more room than it fills.
    entries_.shrink_to_fit();
    names_.shrink_to_fit();
    // A listing that failed tells more than an entry that could not be looked at.
    if (error_ == 0)
        error_ = entryError;
    return error_ == 0;
}

} // namespace vorsetta
