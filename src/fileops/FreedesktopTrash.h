#pragma once

#include "platform/MountTable.h"

#include <ctime>
#include <string>
#include <string_view>

namespace vorsetta {

// The trash of the freedesktop.org Trash specification, which desktops and trash-cli share.
// A file goes to the home trash when it lies on the home trash's device, else to the trash
// at the top of its own file system: $topdir/.Trash/$uid when $topdir/.Trash is a real
// folder with the sticky bit, else $topdir/.Trash-$uid (made 0700). The .trashinfo is
// written first, with O_EXCL so that two programs never share a name, then the file is
// renamed into files/ without replacing anything. A file is never copied to a trash on
// another device and never removed instead: when no trash on its device will take it, it
// stays where it is and the caller hears why.
class FreedesktopTrash {
public:
    // `homeTrash` is the home trash folder. The mount table is read from `mountInfo` whenever
    // a file lies elsewhere, so a file system mounted since start-up has its trash found.
    explicit FreedesktopTrash(std::string homeTrash,
                              std::string mountInfo = "/proc/self/mountinfo");

    // $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when XDG_DATA_HOME is unset or empty.
    [[nodiscard]] static std::string defaultHomeTrash();

    // Sends the entry `name` of the open folder `folderFd`, whose absolute path is `path`, to
    // the trash. Returns an empty text on success, else the reason it stayed.
    [[nodiscard]] std::string trash(int folderFd, const std::string& name, const std::string& path);

    // The .trashinfo content for `path` deleted at `when` (local time): the path
    // percent-encoded from its bytes.
    [[nodiscard]] static std::string trashInfo(std::string_view path, std::time_t when);

private:
    // The trash folder for files on the device `device` with the absolute path `path`, made
    // where it is missing; empty with `why` set when there is none.
    [[nodiscard]] std::string trashFolderFor(std::uint64_t device, const std::string& path,
                                             std::string& why);

    std::string homeTrash_;
    std::string mountInfo_;
    MountTable mounts_; // as last read
};

} // namespace vorsetta
