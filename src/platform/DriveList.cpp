#include "platform/DriveList.h"

#include "platform/PathText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>

namespace vorsetta {

namespace {

constexpr std::array<std::string_view, 19> kPseudoFileSystems = {
    "proc",      "sysfs",   "cgroup",      "cgroup2",  "devpts", "devtmpfs", "mqueue",
    "debugfs",   "tracefs", "securityfs",  "pstore",   "bpf",    "configfs", "fusectl",
    "hugetlbfs", "autofs",  "binfmt_misc", "efivarfs", "nsfs"};

constexpr std::array<std::string_view, 10> kRemoteFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "glusterfs", "afs", "davfs"};

bool isPseudo(std::string_view type) {
    return type == "rpc_pipefs" || std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(),
                                             type) != kPseudoFileSystems.end();
}

// Whatever is mounted in the kernel's own trees (a tmpfs holding the cgroup hierarchies at
// /sys/fs/cgroup, binfmt_misc below /proc) is the system's plumbing, never a drive.
bool inKernelTree(std::string_view mountPoint) {
    return liesBelow(mountPoint, "/proc") || liesBelow(mountPoint, "/sys");
}

bool isRemote(std::string_view type) {
    if (std::find(kRemoteFileSystems.begin(), kRemoteFileSystems.end(), type) !=
        kRemoteFileSystems.end())
        return true;
    // FUSE file systems that reach over the network.
    return type == "fuse.sshfs" || type == "fuse.rclone" || type == "fuse.s3fs" ||
           type == "fuse.gvfsd-fuse" || type == "fuse.curlftpfs";
}

std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// /sys/dev/block/MAJ:MIN/removable, or that of the whole disk for a partition.
bool blockDeviceRemovable(std::uint64_t device, const DriveProbePaths& probe) {
    const std::string base = probe.SysDevBlockDir + "/" + std::to_string(major(device)) + ":" +
                             std::to_string(minor(device));
    if (readFirstLine(base + "/removable") == "1")
        return true;
    return readFirstLine(base + "/../removable") == "1";
}

// udev writes blanks and other bytes of a label as "\x20".
std::string decodeLabel(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const std::string hex(name.substr(i + 2, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(name[i]);
    }
    return out;
}

// The label whose /dev/disk/by-label link leads to the block device `device`.
std::string labelOf(std::uint64_t device, const DriveProbePaths& probe) {
    DIR* dir = ::opendir(probe.ByLabelDir.c_str());
    if (dir == nullptr)
        return {};
    std::string label;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        const std::string link = joinPath(probe.ByLabelDir, name);
        if (::stat(link.c_str(), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device) {
            label = decodeLabel(name);
            break;
        }
    }
    ::closedir(dir);
    return label;
}

// The block device behind a mount: its source when that is a device node (btrfs and others
// report an anonymous st_dev), else the mount's own device number when it is a real one.
std::uint64_t backingDevice(const MountEntry& entry) {
    struct stat st {};
    if (liesBelow(entry.Source, "/dev") && ::stat(entry.Source.c_str(), &st) == 0 &&
        S_ISBLK(st.st_mode))
        return st.st_rdev;
    return major(entry.Device) != 0 ? entry.Device : 0;
}

// True unless the mount point is known to be something other than a folder: a single file
// bind-mounted over a file (as containers get /etc/hosts) is no drive. Cached attributes
// are enough, so a network server that does not answer cannot hold the listing up.
bool mountsAFolder(const MountEntry& entry) {
    struct statx info {};
    if (::statx(AT_FDCWD, entry.MountPoint.c_str(), AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC,
                STATX_TYPE, &info) != 0 ||
        (info.stx_mask & STATX_TYPE) == 0)
        return true;
    return S_ISDIR(info.stx_mode);
}

// Describes the mount `entry` as a drive at `path` (its mount point, or a folder in it).
DriveInfo describeMount(const MountEntry& entry, const std::string& path,
                        const DriveProbePaths& probe) {
    DriveInfo drive;
    drive.Path = path;
    drive.FileSystem = entry.FileSystem;
    drive.Device = entry.Device;
    drive.Compressed = entry.hasOption("compress") || entry.hasOption("compress-force");
    const std::uint64_t block = backingDevice(entry);
    if (isRemote(entry.FileSystem)) {
        drive.Kind = DriveKind::Remote;
    } else if (inRemovableMediaFolder(entry.MountPoint) ||
               (block != 0 && blockDeviceRemovable(block, probe))) {
        drive.Kind = DriveKind::Removable;
    } else if (block != 0) {
        drive.Kind = DriveKind::Fixed;
    } else {
        drive.Kind = DriveKind::Virtual;
    }
    if (block != 0)
        drive.Label = labelOf(block, probe);
    return drive;
}

} // namespace

std::vector<DriveInfo> listDrives(const MountTable& table, const DriveProbePaths& probe) {
    std::vector<const MountEntry*> entries;
    std::set<std::pair<std::uint64_t, std::string>> seen;
    for (const MountEntry& entry : table) {
        if (isPseudo(entry.FileSystem) || inKernelTree(entry.MountPoint) || !mountsAFolder(entry))
            continue;
        if (!seen.emplace(entry.Device, entry.Root).second)
            continue; // a bind mount of what is already listed
        entries.push_back(&entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const MountEntry* a, const MountEntry* b) {
        return a->MountPoint < b->MountPoint;
    });
    std::vector<DriveInfo> drives;
    for (const MountEntry* entry : entries) {
        // A mount point listed twice (one mount over another) is one drive: the top one.
        if (!drives.empty() && drives.back().Path == entry->MountPoint) {
            drives.back() = describeMount(*entry, entry->MountPoint, probe);
            continue;
        }
        drives.push_back(describeMount(*entry, entry->MountPoint, probe));
    }
    return drives;
}

bool inRemovableMediaFolder(std::string_view path) {
    return liesBelow(path, "/media") || liesBelow(path, "/run/media");
}

DriveInfo driveOfFolder(const MountTable& table, const std::string& path,
                        const DriveProbePaths& probe) {
    if (const MountEntry* entry = mountHolding(table, path))
        return describeMount(*entry, path, probe);
    DriveInfo drive;
    drive.Path = path;
    return drive;
}

} // namespace vorsetta
