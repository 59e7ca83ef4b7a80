#pragma once

#include "platform/DriveInfo.h"
#include "platform/MountTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// Where the drive code looks on this system; tests point these at fixture folders.
struct DriveProbePaths {
    std::string ByLabelDir = "/dev/disk/by-label";
    std::string SysDevBlockDir = "/sys/dev/block";
};

// The drives of this system: the mounted file systems of `table` sorted by mount point,
// without pseudo file systems or anything mounted below /proc and /sys, and without bind
// mounts of a device and folder already listed.
[[nodiscard]] std::vector<DriveInfo> listDrives(const MountTable& table,
                                                const DriveProbePaths& probe = {});

// True when `path` lies below /media or /run/media, where removable media are mounted; a
// mount there counts as removable, and so does a path there that no mount holds now (a
// stick that is out).
[[nodiscard]] bool inRemovableMediaFolder(std::string_view path);

// The drive that holds `path` (absolute, no symbolic links), with `path` as its Path; the
// label and file-system name of the mount that holds it. A path no mount holds gives a
// drive with empty label and file-system name.
[[nodiscard]] DriveInfo driveOfFolder(const MountTable& table, const std::string& path,
                                      const DriveProbePaths& probe = {});

// Drives are ticked at start when they are fixed.
[[nodiscard]] inline bool startsTicked(const DriveInfo& drive) {
    return drive.Kind == DriveKind::Fixed;
}

} // namespace vorsetta
