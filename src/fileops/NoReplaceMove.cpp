#include "fileops/NoReplaceMove.h"

#include "fileops/FileHandle.h"
#include "platform/RegularFile.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorsetta {

namespace {

// Tries one free name after another: a name found free may be taken before the rename.
constexpr int kNameAttempts = 10000;

bool exists(int folderFd, const std::string& name) {
    struct stat st {};
    return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string numbered(std::string_view name, int number) {
    std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos)
        dot = name.size();
    std::string result(name.substr(0, dot));
    result += " (" + std::to_string(number) + ")";
    result += name.substr(dot);
    return result;
}

// A name in the folder that nothing has: for the copy while it is written.
FileHandle createTemporary(int folderFd, std::string& name) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".vorsetta-move-" + std::to_string(random());
        FileHandle fd(::openat(folderFd, name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.valid() || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return {};
}

bool sameTimes(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Writes a copy of the regular file `source` (whose stat is `st`) to the new file `target`
// and makes it look like the original; 0 or errno.
int copyContent(int source, const struct stat& st, int target) {
    std::vector<char> buffer(1 << 20);
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (!writeAll(target, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return errno;
        copied += static_cast<std::uint64_t>(got);
    }
    struct stat after {};
    if (::fstat(source, &after) != 0)
        return errno;
    // A file written to while it was copied is not the file the user moved.
    if (!sameTimes(st, after) || copied != static_cast<std::uint64_t>(st.st_size))
        return EAGAIN;
    if (::fchown(target, st.st_uid, st.st_gid) != 0) {
        // Only a privileged user may give a file away; the copy then stays the mover's.
    }
    const std::array<timespec, 2> times{st.st_atim, st.st_mtim};
    if (::fchmod(target, st.st_mode & 07777) != 0 || ::futimens(target, times.data()) != 0 ||
        ::fsync(target) != 0)
        return errno;
    struct stat written {};
    if (::fstat(target, &written) != 0)
        return errno;
    return written.st_size == st.st_size ? 0 : EIO;
}

// Makes the copy of `name` in `toFd` under a temporary name; 0 or errno, with `temporary`
// naming what exists in `toFd` afterwards (empty when nothing does).
int copyToTemporary(int fromFd, const std::string& name, int toFd, std::string& temporary) {
    struct stat st {};
    if (::fstatat(fromFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> target(static_cast<std::size_t>(st.st_size) + 1);
        const ssize_t length = ::readlinkat(fromFd, name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return length < 0 ? errno : EAGAIN;
        target[static_cast<std::size_t>(length)] = '\0';
        FileHandle placeholder = createTemporary(toFd, temporary);
        if (!placeholder.valid())
            return errno;
        // The link takes the name the placeholder kept free; a link cannot be renamed over
        // it without replacing, so the placeholder goes first.
        ::unlinkat(toFd, temporary.c_str(), 0);
        if (::symlinkat(target.data(), toFd, temporary.c_str()) != 0) {
            temporary.clear();
            return errno;
        }
        const std::array<timespec, 2> times{st.st_atim, st.st_mtim};
        ::utimensat(toFd, temporary.c_str(), times.data(), AT_SYMLINK_NOFOLLOW);
        return 0;
    }
    if (!S_ISREG(st.st_mode))
        return ENOTSUP; // devices, FIFOs, sockets and folders are not copied
    FileHandle source(
        ::openat(fromFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.valid())
        return errno;
    struct stat opened {};
    if (::fstat(source.get(), &opened) != 0 || opened.st_ino != st.st_ino)
        return EAGAIN;
    FileHandle target = createTemporary(toFd, temporary);
    if (!target.valid()) {
        temporary.clear();
        return errno;
    }
    const int error = copyContent(source.get(), opened, target.get());
    if (error == 0 && ::close(target.release()) != 0)
        return errno;
    return error;
}

MovedFile copyAcross(int fromFd, const std::string& name, int toFd) {
    MovedFile moved;
    std::string temporary;
    moved.Error = copyToTemporary(fromFd, name, toFd, temporary);
    for (int attempt = 0; moved.Error == 0 && attempt < kNameAttempts; ++attempt) {
        moved.Name = freeNameIn(toFd, name);
        moved.Error = renameNoReplace(toFd, temporary, toFd, moved.Name);
        if (moved.Error == 0)
            temporary.clear();
        if (moved.Error != EEXIST)
            break;
    }
    if (moved.Error == 0) {
        ::fsync(toFd);
        if (::unlinkat(fromFd, name.c_str(), 0) != 0) {
            // The original could not go: two copies are one too many, so the new one goes.
            moved.Error = errno;
            ::unlinkat(toFd, moved.Name.c_str(), 0);
        }
    }
    if (!temporary.empty())
        ::unlinkat(toFd, temporary.c_str(), 0);
    return moved;
}

} // namespace

int renameNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to) {
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system knows no RENAME_NOREPLACE. A link refuses a taken name just as well;
    // folders cannot be linked, so they are not moved at all there.
    struct stat st {};
    if (::fstatat(fromFd, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return ENOTSUP;
    if (::linkat(fromFd, from.c_str(), toFd, to.c_str(), 0) != 0)
        return errno;
    if (::unlinkat(fromFd, from.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(toFd, to.c_str(), 0);
        return error;
    }
    return 0;
}

std::string freeNameIn(int folderFd, std::string_view name) {
    std::string candidate(name);
    for (int number = 2; exists(folderFd, candidate) && number < kNameAttempts; ++number)
        candidate = numbered(name, number);
    return candidate;
}

MovedFile moveFile(int fromFd, const std::string& name, int toFd) {
    MovedFile moved;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        moved.Name = freeNameIn(toFd, name);
        moved.Error = renameNoReplace(fromFd, name, toFd, moved.Name);
        if (moved.Error != EEXIST)
            break;
    }
    if (moved.Error == EXDEV)
        moved = copyAcross(fromFd, name, toFd);
    struct stat st {};
    if (moved.Error == 0 && ::fstatat(toFd, moved.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        moved.Inode = st.st_ino;
    return moved;
}

} // namespace vorsetta
