#pragma once

#include "platform/DriveList.h"
#include "platform/MountTable.h"

#include <string>

namespace vorsetta {

// What the broken-link test asks of the system beyond the shortcut itself: the mount table
// (which drive holds a target), where the drive code probes for removable disks, and the
// PATH that launchers name their programs on. Tests hand in a made-up one.
struct LinkSystem {
    MountTable Mounts;
    DriveProbePaths Probe;
    std::string SearchPath;

    // This process's mounts (/proc/self/mountinfo) and PATH, read now. Without PATH, the
    // system's usual folders.
    [[nodiscard]] static LinkSystem current();
};

} // namespace vorsetta
