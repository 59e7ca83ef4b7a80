#include "fileops/FolderAccess.h"

#include "platform/PathAt.h"

#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace vorsetta {

void FileHandle::reset() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileHandle openFolder(const std::string& path) {
    const std::optional<PathAt> at = PathAt::reach(path);
    if (!at)
        return {};
    return FileHandle(
        ::openat(at->folder(), at->name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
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
