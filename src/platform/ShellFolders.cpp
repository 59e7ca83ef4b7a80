#include "platform/ShellFolders.h"

#include "platform/Blanks.h"
#include "platform/PathText.h"
#include "platform/RegularFile.h"

#include <cstdlib>
#include <limits.h>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace vorsetta {

namespace {

// Far more than the few lines xdg-user-dirs writes.
constexpr std::size_t kMaxUserDirsBytes = std::size_t{1} << 20;

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return withoutTrailingSlash(home);
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/'
               ? withoutTrailingSlash(user->pw_dir)
               : "";
}

// An XDG base folder: the variable when it holds an absolute path, else `fallback` under
// the home folder. Relative values are invalid by the XDG rules and are ignored.
std::string baseFolder(const char* variable, const std::string& home, std::string_view fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return withoutTrailingSlash(value);
    return home.empty() ? "" : joinPath(home, fallback);
}

// The folder itself when it exists, with symbolic links resolved, as a scan would see it.
std::string canonical(const std::string& path) {
    if (path.empty())
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return withoutTrailingSlash(path);
}

// The value of XDG_DESKTOP_DIR in user-dirs.dirs: a shell assignment of a double-quoted
// path that is absolute or starts with $HOME. Returns false when the file does not set it.
bool desktopFromUserDirs(const std::string& file, const std::string& home, std::string& out) {
    // Anything may stand in its place, a FIFO or a link to /dev/zero: only a regular file of
    // a sane size is read. A link to one is the user's own doing (dotfile managers).
    const std::optional<std::string> content =
        readRegularFile(file, kMaxUserDirsBytes, FinalLink::Follow);
    std::string_view lines = content ? std::string_view(*content) : std::string_view();
    bool found = false;
    while (!lines.empty()) {
        std::string_view text = trimLeftBlanks(takeLine(lines));
        constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
        if (text.substr(0, kKey.size()) != kKey)
            continue;
        text.remove_prefix(kKey.size());
        std::string value;
        bool closed = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"') {
                closed = true;
                break;
            }
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            value.push_back(text[i]);
        }
        if (!closed)
            continue;
        constexpr std::string_view kHome = "$HOME";
        if (value.substr(0, kHome.size()) == kHome &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            const std::string rest = withoutTrailingSlash(value.substr(kHome.size()));
            // The home folder itself switches the folder off.
            out = rest.empty() || rest == "/" || home.empty() ? "" : joinPath(home, rest.substr(1));
        } else if (!value.empty() && value.front() == '/') {
            out = value;
        } else {
            continue;
        }
        found = true; // the last assignment wins, as when the shell reads the file
    }
    return found;
}

} // namespace

ShellFolders ShellFolders::read() {
    const std::string home = homeFolder();
    ShellFolders folders;
    const std::string config = baseFolder("XDG_CONFIG_HOME", home, ".config");
    if (config.empty() || !desktopFromUserDirs(config + "/user-dirs.dirs", home, folders.Desktop))
        folders.Desktop = home.empty() ? "" : joinPath(home, "Desktop");
    folders.Desktop = canonical(folders.Desktop);
    const std::string data = baseFolder("XDG_DATA_HOME", home, ".local/share");
    folders.StartMenu = canonical(data.empty() ? "" : joinPath(data, "applications"));
    return folders;
}

} // namespace vorsetta
