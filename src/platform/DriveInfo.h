#pragma once

#include <cstdint>
#include <string>

namespace vorsetta {

enum class DriveKind {
    Fixed,     // backed by a local block device
    Removable, // a removable disk, or mounted under /media or /run/media
    Remote,    // a network file system
    Virtual,   // neither: tmpfs, overlay and the like
};

// A drive as the program offers it: a mounted file system, or a folder the user named,
// which takes the place of a drive.
struct DriveInfo {
    std::string Path;       // absolute, without a trailing "/" ("/" stays "/")
    std::string Label;      // volume label; empty when it has none
    std::string FileSystem; // the mount's file-system type
    DriveKind Kind = DriveKind::Fixed;
    bool Compressed = false; // mounted with compression
    std::uint64_t Device = 0;

    [[nodiscard]] bool isRemote() const { return Kind == DriveKind::Remote; }
};

} // namespace vorsetta
