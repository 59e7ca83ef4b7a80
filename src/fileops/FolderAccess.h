#pragma once

#include "fileops/FileHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorsetta {

// Opens the folder at the absolute path `path`, of any length (through PathAt); a symbolic
// link in the folder's own place is not followed. Invalid handle with errno set on failure.
[[nodiscard]] FileHandle openFolder(const std::string& path);

// Opens the folder `relative` ("a/b/c") below the open folder `folderFd` one component at a
// time, following no link on the way: a path read from a file that someone else may have
// written reaches no folder but one really below `folderFd`. "." and ".." and empty
// components are refused (EINVAL). Invalid handle with errno set on failure.
[[nodiscard]] FileHandle openFolderBelow(int folderFd, std::string_view relative);

// The folders one command works in, each opened once: deleting a thousand files of one
// folder walks its path once, not a thousand times.
class FolderCache {
public:
    // The folder at `path`, or null with errno set. The folder stays open while the caller
    // holds it, also when the cache lets it go to open others, so a descriptor in use never
    // closes under its user nor comes back naming another folder.
    [[nodiscard]] std::shared_ptr<const FileHandle> folder(const std::string& path);

private:
    // Beyond this many, the cache starts again rather than hold descriptors without end.
    static constexpr std::size_t kMaxOpen = 64;
    std::unordered_map<std::string, std::shared_ptr<const FileHandle>> open_;
};

} // namespace vorsetta
