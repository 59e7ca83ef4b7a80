#pragma once

#include "support/TempDir.h"
#include "workspace/Workspace.h"

#include <string>
#include <vector>

namespace vorsetta::test {

// A fixture tree in a temporary folder, scanned with the real scanner into a workspace.
struct ScannedTree {
    TempDir tmp;
    Workspace ws;

    // Scans tmp as one marked root; FFileCount as the scan found it.
    void scan();
    // The node or file record of a path relative to tmp ("" for the root).
    [[nodiscard]] TDirInfo* dir(const std::string& relative) const;
    [[nodiscard]] TFileInfo* file(const std::string& relative) const;
    void unmark(const std::string& relative) const { dir(relative)->Marked = false; }
    // Sets a file's access and write times on disk (seconds since 1970).
    void touch(const std::string& relative, std::int64_t accessSeconds) const;
    // Paths relative to tmp of the files of a list, in list order.
    [[nodiscard]] std::vector<std::string> paths(const ReportList& list) const;
    [[nodiscard]] std::string relative(const TFileInfo& file) const;
};

} // namespace vorsetta::test
