#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorsetta {

// Renames `from` in the folder `fromFd` to `to` in the folder `toFd`, never replacing
// anything: EEXIST when `to` is taken. Where the file system cannot rename without
// replacing, a regular file is linked under the new name (which also fails on a taken name)
// and its old name removed. Returns 0 or the errno of the failure.
[[nodiscard]] int renameNoReplace(int fromFd, const std::string& from, int toFd,
                                  const std::string& to);

// `name` when it is free in the folder `folderFd`, else the first free one of
// "name (2).ext", "name (3).ext" ... (the extension being what follows the last "." that is
// not the first character).
[[nodiscard]] std::string freeNameIn(int folderFd, std::string_view name);

struct MovedFile {
    int Error = 0;           // 0 when the file moved
    std::string Name;        // the name it has now in the target folder
    std::uint64_t Inode = 0; // its inode there (a copy to another file system has a new one)
};

// Moves `name` from the folder `fromFd` into the folder `toFd` under `name`, or under the
// next free name when that is taken; nothing is ever replaced. Within one file system this is
// one rename. To another file system a regular file or a symbolic link is copied under a
// temporary name (mode, owner where allowed, and times kept), flushed to the disk, its size
// checked, renamed into place without replacing, and only then is the original removed; on
// any failure the copy goes and the original stays.
[[nodiscard]] MovedFile moveFile(int fromFd, const std::string& name, int toFd);

} // namespace vorsetta
