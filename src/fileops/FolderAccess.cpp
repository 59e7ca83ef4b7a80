#include "fileops/FolderAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vorsetta {

void FileHandle::reset() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileHandle openFolder(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        errno = EINVAL;
        return {};
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    FileHandle at(::open("/", kFlags));
    std::size_t start = 1;
    while (at.valid() && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start) {
            const std::string component = path.substr(start, end - start);
            at = FileHandle(::openat(at.get(), component.c_str(), kFlags));
        }
        start = end + 1;
    }
    return at;
}

int FolderCache::folder(const std::string& path) {
    if (const auto known = open_.find(path); known != open_.end())
        return known->second.get();
    FileHandle opened = openFolder(path);
    if (!opened.valid())
        return -1;
    if (open_.size() >= kMaxOpen)
        open_.clear();
    return open_.emplace(path, std::move(opened)).first->second.get();
}

} // namespace vorsetta
