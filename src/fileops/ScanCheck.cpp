/*
 * Compares a fresh stat of an open folder, or of a name inside it, with the scan's record, and
 * words the result for reports.
 */
#include "fileops/ScanCheck.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/FileTime.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace vorsetta {

ScanDrift driftSinceScan(int folderFd, const TFileInfo& file) {
    struct stat st {};
    // fstatat needs a terminated string, which a view does not promise.
    const std::string name(file.Name.view());
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return ScanDrift::Vanished;
    const FileTime written =
        fileTimeFromUnix(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec));
    // S_IFMT drops the permission bits, so going from 0644 to 0600 still counts as Same; a
    // recorded inode of 0 matches any inode.
    const bool same = static_cast<std::uint64_t>(st.st_size) == file.Size &&
                      written == file.LastWrite && (st.st_mode & S_IFMT) == file.mode() &&
                      (file.Inode == 0 || st.st_ino == file.Inode);
    return same ? ScanDrift::Same : ScanDrift::Changed;
}

bool isScannedFolder(int folderFd, const TDirInfo& dir) {
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        return false;
    // Inode numbers are unique only within one device, so both must match.
    return dir.Inode == 0 || (st.st_dev == dir.Device && st.st_ino == dir.Inode);
}

std::string_view driftText(ScanDrift drift) {
    switch (drift) {
    case ScanDrift::Changed:
        return "changed since the scan";
    case ScanDrift::Vanished:
        return "vanished since the scan";
    case ScanDrift::Same:
        break;
    }
    return {};
}

} // namespace vorsetta
