#pragma once

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/ReadOnlyFile.h"

#include <memory>
#include <utility>
#include <vector>

namespace vorsetta {

// Opens the regular files a scan listed for a hunt to read. Each is opened below its scan
// root's folder, held open for the hunt, by the names from that root down (see
// ReadOnlyFile::openBelow): the system walks only the names below the root, and no link
// on the way is followed. A file whose path from its root is too long for one call, whose
// root cannot be opened as the folder the scan walked, or where the system has no such call,
// is opened by its full path as ReadOnlyFile::open does. One object may serve many threads.
class ListedFileOpener {
public:
    explicit ListedFileOpener(const std::vector<std::unique_ptr<TDirInfo>>& roots);
    ~ListedFileOpener();
    ListedFileOpener(const ListedFileOpener&) = delete;
    ListedFileOpener& operator=(const ListedFileOpener&) = delete;

    // Opens `file` into `into`; false, with errno set, as ReadOnlyFile::open.
    [[nodiscard]] bool open(const TFileInfo& file, ReadOnlyFile& into) const;

private:
    std::vector<std::pair<const TDirInfo*, int>> roots_; // each scanned root and its folder
};

} // namespace vorsetta
