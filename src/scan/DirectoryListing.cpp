#include "scan/DirectoryListing.h"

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
    entry.Mode = info.stx_mode;
    entry.IsDirectory = S_ISDIR(info.stx_mode);
    entry.Uid = info.stx_uid;
    entry.Size = info.stx_size;
    entry.Inode = info.stx_ino;
    entry.Links = info.stx_nlink;
    entry.AccessSeconds = info.stx_atime.tv_sec;
    entry.AccessNanos = info.stx_atime.tv_nsec;
    entry.WriteSeconds = info.stx_mtime.tv_sec;
    entry.WriteNanos = info.stx_mtime.tv_nsec;
    entry.HasBirth = (info.stx_mask & STATX_BTIME) != 0;
    entry.BirthSeconds = info.stx_btime.tv_sec;
    entry.BirthNanos = info.stx_btime.tv_nsec;
    return true;
}

bool DirectoryListing::read(int fd) {
    names_.clear();
    entries_.clear();
    error_ = 0;
    // getdents64 straight into one buffer: no DIR stream, no second descriptor.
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
            if (item->d_type == DT_DIR) {
                // Opening it tells all a subdirectory needs; no statx of its own.
                entry.IsDirectory = true;
            } else if (!stat(fd, name, entry)) {
                if (errno != ENOENT)
                    error_ = errno; // not ours to look at (a folder we may list but not search)
                continue;           // else gone since the listing
            }
            const std::string_view view(name);
            entry.NameOffset = static_cast<std::uint32_t>(names_.size());
            entry.NameLength = static_cast<std::uint32_t>(view.size());
            names_.append(view);
            names_.push_back('\0');
            entries_.push_back(entry);
        }
    }
    return error_ == 0;
}

} // namespace vorsetta
