/*
 * Splits a path into a folder descriptor and a name, so that a path too long for one system call
 * is reached in steps. reach() opens each folder relative to the one before, closes that one, and
 * hands the last descriptor to the PathAt it returns. A folder_ of -1 means nothing is owned,
 * which the destructor and both moves rely on to close a descriptor once.
 */
#include "platform/PathAt.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

// Good for *at calls and fstat, and needs no read permission, as the system's walk does not.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

PathAt::PathAt(int ownedFolder, std::string name) : folder_(ownedFolder), name_(std::move(name)) {}

PathAt::~PathAt() {
    if (folder_ >= 0)
        ::close(folder_);
}

PathAt::PathAt(PathAt&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), name_(std::move(other.name_)) {}

PathAt& PathAt::operator=(PathAt&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0)
            ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

int PathAt::folder() const {
    return folder_ >= 0 ? folder_ : AT_FDCWD;
}

std::optional<PathAt> PathAt::reach(std::string_view path) {
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    // PATH_MAX counts the closing NUL, so a path of exactly PATH_MAX characters is already too
    // long.
    if (path.size() < PATH_MAX)
        return PathAt(-1, std::string(path));
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const std::size_t lastSlash = path.rfind('/');
    // Without a slash, npos + 1 wraps to 0: the name is the whole path and no folder is opened.
    const std::string_view last = path.substr(lastSlash + 1);
    const std::string_view folders = path.substr(0, lastSlash + 1); // with its closing "/"
    int fd = -1; // AT_FDCWD until a folder is open
    if (!folders.empty() && folders.front() == '/') {
        fd = ::open("/", kFolderFlags);
        if (fd < 0)
            return std::nullopt;
    }
    for (std::size_t at = 0; at < folders.size();) {
        const std::size_t slash = folders.find('/', at);
        const std::string component(folders.substr(at, slash - at));
        at = slash + 1;
        if (component.empty())
            continue; // the leading "/", or "//"
        const int next = ::openat(fd >= 0 ? fd : AT_FDCWD, component.c_str(), kFolderFlags);
        // Saved before close(), which may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (next < 0) {
            errno = error;
            return std::nullopt;
        }
        fd = next;
    }
    return PathAt(fd, std::string(last));
}

} // namespace vorsetta
