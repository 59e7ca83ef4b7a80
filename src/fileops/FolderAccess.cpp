/*
 * Turns paths into open folder descriptors whose last component is never a symbolic link. A
 * FolderCache lookup opens an unknown path through openFolder and shares the handle with its
 * callers, while openFolderBelow starts from a descriptor that its caller owns and keeps open.
 */
#include "fileops/FolderAccess.h"

#include "platform/PathAt.h"

#include <cerrno>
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

FileHandle openFolderBelow(int folderFd, std::string_view relative) {
    FileHandle at;
    int from = folderFd;
    while (true) {
        const std::size_t slash = relative.find('/');
        const std::string component(relative.substr(0, slash));
        if (component.empty() || component == "." || component == "..") {
            errno = EINVAL;
            return {};
        }
        // The assignment closes the previous step's descriptor only after openat has used it.
        // O_PATH lets the walk pass folders that may be searched but not read.
        at = FileHandle(
            ::openat(from, component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!at.valid() || slash == std::string_view::npos)
            return at;
        from = at.get();
        relative.remove_prefix(slash + 1);
    }
}

std::shared_ptr<const FileHandle> FolderCache::folder(const std::string& path) {
    if (const auto known = open_.find(path); known != open_.end())
        return known->second;
    FileHandle handle = openFolder(path);
    // A failure is not remembered, so a folder created later is found by the next lookup.
    if (!handle.valid())
        return nullptr;
    auto opened = std::make_shared<const FileHandle>(std::move(handle));
    if (open_.size() >= kMaxOpen)
        open_.clear();
    return open_.emplace(path, std::move(opened)).first->second;
}

} // namespace vorsetta
