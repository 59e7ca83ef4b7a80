#pragma once

#include <string>

namespace vorsetta {

// The user's Desktop and Start Menu folders, as this platform names them: the XDG desktop
// folder (XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop) and the
// user's applications folder ($XDG_DATA_HOME/applications, else ~/.local/share/applications).
// Each is absolute, without a trailing "/", and free of symbolic links when it exists, so it
// compares with the paths of a scan. A folder that cannot be told (no home folder, or the
// desktop set to the home folder itself, which user-dirs.dirs uses to switch it off) is empty.
struct ShellFolders {
    std::string Desktop;
    std::string StartMenu;

    // Reads both from this process's environment and the user's user-dirs.dirs.
    [[nodiscard]] static ShellFolders read();
};

} // namespace vorsetta
