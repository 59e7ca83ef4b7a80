/*
 * Fills a workspace by scanning a real temporary folder, and translates between paths relative to
 * that folder and the model's records; scan() has to come before any lookup.
 */
#include "ScannedTree.h"

#include "model/FilePath.h"
#include "platform/MountTable.h"
#include "scan/DriveScanner.h"
#include "support/ModelLookup.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorsetta::test {

void ScannedTree::scan() {
    ws.releaseModel();
    DriveScanner scanner(ws.Model, readMountTable(), nullptr);
    // On failure ASSERT_EQ returns from scan() alone: the caller carries on, with FFileCount not
    // updated.
    ASSERT_EQ(scanner.scanDrives({ScanRequest{tmp.path(), true}}), ScanOutcome::Done);
    ws.FFileCount = scanner.FFileCount;
}

TDirInfo* ScannedTree::dir(const std::string& relative) const {
    const std::string wanted = relative.empty() ? tmp.path() : tmp / relative;
    TDirInfo* found = nodeAt(ws.Model, wanted);
    if (found == nullptr)
        throw std::runtime_error("no node " + wanted);
    return found;
}

TFileInfo* ScannedTree::file(const std::string& relative) const {
    if (TFileInfo* found = fileAt(ws.Model, tmp / relative))
        return found;
    throw std::runtime_error("no file " + relative);
}

void ScannedTree::touch(const std::string& relative, std::int64_t accessSeconds) const {
    setTimes(tmp / relative, accessSeconds, accessSeconds);
}

std::string ScannedTree::relative(const TFileInfo& file) const {
    // The extra 1 skips the separator: below a root "/tmp/t1" of 7 characters, "/tmp/t1/a/x.c" is
    // cut at 8 and gives "a/x.c".
    return filePath(file).substr(tmp.path().size() + 1);
}

std::vector<std::string> ScannedTree::paths(const ReportList& list) const {
    std::vector<std::string> result;
    for (const ReportList::Row& row : list)
        result.push_back(relative(*row.File));
    return result;
}

} // namespace vorsetta::test
