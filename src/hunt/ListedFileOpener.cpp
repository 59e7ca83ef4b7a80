#include "hunt/ListedFileOpener.h"

#include "model/FilePath.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

// Set once the system turned openat2 down: every later file is opened by its path.
std::atomic<bool> gBelowRefused{false};

} // namespace

ListedFileOpener::ListedFileOpener(const std::vector<std::unique_ptr<TDirInfo>>& roots) {
    for (const std::unique_ptr<TDirInfo>& root : roots) {
        if (!root->Scanned)
            continue;
        const int fd = ::open(root->Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat now {};
        // Only the folder the scan walked: a root replaced since is reached by path.
        if (fd >= 0 &&
            (::fstat(fd, &now) != 0 || now.st_dev != root->Device || now.st_ino != root->Inode)) {
            ::close(fd);
            continue;
        }
        if (fd >= 0)
            roots_.emplace_back(root.get(), fd);
    }
}

ListedFileOpener::~ListedFileOpener() {
    for (const auto& [root, fd] : roots_)
        ::close(fd);
}

bool ListedFileOpener::open(const TFileInfo& file, ReadOnlyFile& into) const {
    const TDirInfo* root = file.Dir;
    while (root->Parent != nullptr)
        root = root->Parent;
    const auto found = std::find_if(roots_.begin(), roots_.end(),
                                    [root](const auto& entry) { return entry.first == root; });
    if (found != roots_.end() && !gBelowRefused.load(std::memory_order_relaxed)) {
        const std::string relative = file.Dir->PathBelow(*root, file.Name.view());
        if (relative.size() < PATH_MAX) {
            if (into.openBelow(found->second, relative.c_str()))
                return true;
            // A filter of system calls may refuse openat2 with EPERM, as the system refuses
            // some opens: the path tells which.
            if (errno != ENOSYS && errno != EPERM)
                return false;
            if (errno == ENOSYS)
                gBelowRefused.store(true, std::memory_order_relaxed);
        }
    }
    return into.open(filePath(file));
}

} // namespace vorsetta
