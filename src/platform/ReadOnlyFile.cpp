#include "platform/ReadOnlyFile.h"

#include "platform/PathAt.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

std::atomic<std::uint64_t> gOpenAttempts{0};

// The errno for a file of a kind that is not opened: what the system itself says when asked
// to open such a file in a way that cannot work.
int notRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : S_ISLNK(mode) ? ELOOP : ENXIO;
}

} // namespace

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), device_(other.device_),
      inode_(other.inode_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

std::uint64_t ReadOnlyFile::openAttempts() {
    return gOpenAttempts.load(std::memory_order_relaxed);
}

bool ReadOnlyFile::open(const std::string& path, FinalLink links) {
    close();
    gOpenAttempts.fetch_add(1, std::memory_order_relaxed);
    const std::optional<PathAt> at = PathAt::reach(path);
    if (!at)
        return false;
    const bool follow = links == FinalLink::Follow;
    // Opening a device can have effects of its own (a tape rewinds), so look before opening.
    struct stat before {};
    if (::fstatat(at->folder(), at->name(), &before, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISREG(before.st_mode)) {
        errno = notRegularReason(before.st_mode);
        return false;
    }
    const int flags = kOpenFlags | (follow ? 0 : O_NOFOLLOW);
    // O_NOATIME is refused with EPERM on files of other owners; they are read without it.
    int fd = ::openat(at->folder(), at->name(), flags | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = ::openat(at->folder(), at->name(), flags);
    if (fd < 0)
        return false;
    // The name may have been replaced between lstat and open; trust only what was opened.
    return adopt(fd);
}

bool ReadOnlyFile::openBelow(int folder, const char* relative) {
    close();
    gOpenAttempts.fetch_add(1, std::memory_order_relaxed);
    open_how how{};
    how.flags = static_cast<std::uint64_t>(kOpenFlags | O_NOFOLLOW | O_NOATIME);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    auto fd = static_cast<int>(::syscall(SYS_openat2, folder, relative, &how, sizeof how));
    if (fd < 0 && errno == EPERM) { // O_NOATIME on a file of another owner
        how.flags &= ~static_cast<std::uint64_t>(O_NOATIME);
        fd = static_cast<int>(::syscall(SYS_openat2, folder, relative, &how, sizeof how));
    }
    if (fd < 0)
        return false;
    return adopt(fd);
}

bool ReadOnlyFile::adopt(int fd) {
    struct stat opened {};
    const bool measured = ::fstat(fd, &opened) == 0;
    if (!measured || !S_ISREG(opened.st_mode)) {
        const int error = measured ? notRegularReason(opened.st_mode) : errno;
        ::close(fd);
        errno = error;
        return false;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(opened.st_size);
    device_ = static_cast<std::uint64_t>(opened.st_dev);
    inode_ = static_cast<std::uint64_t>(opened.st_ino);
    return true;
}

bool ReadOnlyFile::readAt(std::uint64_t offset, void* buffer, std::size_t length) const {
    auto* at = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t n = ::pread(fd_, at, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        length -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

void ReadOnlyFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = device_ = inode_ = 0;
}

} // namespace vorsetta
