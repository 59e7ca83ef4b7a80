#pragma once

#include <string_view>

namespace vorsetta {

struct TDirInfo;
struct TFileInfo;

// How a file stands against what the scan saw of it.
enum class ScanDrift {
    Same,     // type, size, modification time and inode as scanned
    Changed,  // it is there, but not as scanned
    Vanished, // nothing of that name is there any more
};

// Looks at the entry `file.Name` in the open folder `folderFd` without following a link and
// compares it with the record. Acting on a file that was replaced or rewritten since the scan
// would act on something the user never saw, so every file operation asks this first.
[[nodiscard]] ScanDrift driftSinceScan(int folderFd, const TFileInfo& file);

// True when the open folder `folderFd` is the folder the scan recorded as `dir` (its device
// and inode). A folder put in its place since, or one reached through a link that took the
// place of a folder on the way, is another folder: nothing may be written into it for `dir`.
[[nodiscard]] bool isScannedFolder(int folderFd, const TDirInfo& dir);

// "changed since the scan" or "vanished since the scan", for the reports of the commands.
[[nodiscard]] std::string_view driftText(ScanDrift drift);

} // namespace vorsetta
