#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// A path in the form the system's *at calls take it (openat, fstatat, readlinkat, utimensat,
// renameat2, unlinkat ...): a folder and a name in it. This is how every file the scan listed
// is reached again, however deep it lies: the system refuses a path of PATH_MAX bytes or more
// with ENAMETOOLONG, while a scan walks any depth.
//
// A shorter path is left to the system whole: the folder is AT_FDCWD and the name the path
// itself, so nothing is opened and the links in its folders resolve as open(2) resolves them.
// A longer one is walked one folder at a time, each opened relative to the one before with
// O_NOFOLLOW and O_DIRECTORY, so no link on the way is followed (a scan never passes one) and
// only search permission is needed, as for the system's own walk; the folder that holds the
// last component is kept open. The flags of the *at call decide about the last component.
//
// Move-only; an open folder is closed with the object.
class PathAt {
public:
    // Reaches `path` (absolute, or relative to the current folder). Nothing, with errno set,
    // when a folder on the way cannot be opened or `path` is empty.
    [[nodiscard]] static std::optional<PathAt> reach(std::string_view path);

    ~PathAt();
    PathAt(PathAt&& other) noexcept;
    PathAt& operator=(PathAt&& other) noexcept;
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;

    // The folder to pass to an *at call: AT_FDCWD or the open folder.
    [[nodiscard]] int folder() const;
    // The name to pass with it.
    [[nodiscard]] const char* name() const { return name_.c_str(); }

private:
    PathAt(int ownedFolder, std::string name);

    int folder_ = -1; // owned when not -1; -1 stands for AT_FDCWD
    std::string name_;
};

} // namespace vorsetta
