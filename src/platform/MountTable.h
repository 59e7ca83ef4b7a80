#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// One line of /proc/self/mountinfo, with the kernel's octal escapes ("\040") undone.
struct MountEntry {
    std::uint64_t Device = 0; // makedev(major, minor), as st_dev reports it
    std::string Root;         // the folder of the file system that is mounted here
    std::string MountPoint;
    std::string MountOptions;
    std::string FileSystem; // "ext4", "nfs4", "fuse.sshfs" ...
    std::string Source;     // "/dev/sda1", "server:/export" ...
    std::string SuperOptions;

    // True when the options of the mount or of its file system name `option` (alone or
    // as "option=value").
    [[nodiscard]] bool hasOption(std::string_view option) const;
};

using MountTable = std::vector<MountEntry>;

// Parses the text of a mountinfo file; lines it cannot read are left out.
[[nodiscard]] MountTable parseMountInfo(std::string_view text);

// Reads and parses a mountinfo file (by default this process's own). An unreadable file
// gives an empty table.
[[nodiscard]] MountTable readMountTable(const std::string& path = "/proc/self/mountinfo");

// The mount that holds `path` (absolute, without symbolic links): the last mounted entry
// whose mount point is `path` or one of its parent folders. Null when none is.
[[nodiscard]] const MountEntry* mountHolding(const MountTable& table, std::string_view path);

} // namespace vorsetta
