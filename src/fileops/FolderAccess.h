#pragma once

#include "fileops/FileHandle.h"

#include <string>
#include <unordered_map>

namespace vorsetta {

// Opens the folder at the absolute path `path`, of any length (through PathAt); a symbolic
// link in the folder's own place is not followed. Invalid handle with errno set on failure.
[[nodiscard]] FileHandle openFolder(const std::string& path);

// The folders one command works in, each opened once: deleting a thousand files of one
// folder walks its path once, not a thousand times.
class FolderCache {
public:
    // The descriptor of the folder at `path`, or -1 with errno set.
    [[nodiscard]] int folder(const std::string& path);

private:
    // Beyond this many, the cache starts again rather than hold descriptors without end.
    static constexpr std::size_t kMaxOpen = 64;
    std::unordered_map<std::string, FileHandle> open_;
};

} // namespace vorsetta
