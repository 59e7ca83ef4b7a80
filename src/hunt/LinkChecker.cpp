#include "hunt/LinkChecker.h"

#include "hunt/ResetFileTime.h"
#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/AsciiCase.h"
#include "platform/DesktopEntryReader.h"
#include "platform/PathAt.h"
#include "platform/ShellLinkReader.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

// The shell link's "\" separators, as this system writes them.
std::string withSlashes(std::string path) {
    for (char& ch : path) {
        if (ch == '\\')
            ch = '/';
    }
    return path;
}

// `target` taken from `folder` when it is relative.
std::string fromFolder(const std::string& folder, const std::string& target) {
    return !target.empty() && target.front() == '/' ? target : joinPath(folder, target);
}

} // namespace

LinkChecker::LinkChecker(const OptionFlags& options, const LinkSystem& system,
                         const DateRewriting& rewriteDates)
    : options_(options), system_(system), rewriteDates_(rewriteDates) {}

LinkChecker::Kind LinkChecker::kindOf(const TFileInfo& file) {
    if (file.isSymlink())
        return Kind::SymbolicLink;
    if (!file.isRegular())
        return Kind::None;
    const std::string_view name = file.Name.view();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return Kind::None;
    const std::string_view extension = name.substr(dot);
    if (equalsIgnoringCase(extension, ".lnk"))
        return Kind::ShellLink;
    if (equalsIgnoringCase(extension, ".desktop"))
        return Kind::DesktopEntry;
    return Kind::None;
}

bool LinkChecker::CheckLink(const TFileInfo& File) const {
    const std::string path = filePath(File);
    const std::string folder = File.Dir->Path();
    const std::optional<PathAt> at = PathAt::reach(path);
    struct stat st {};
    if ((!at || ::fstatat(at->folder(), at->name(), &st, AT_SYMLINK_NOFOLLOW) != 0) &&
        errno == ENOENT)
        return true; // gone since the scan: nothing is left to list
    bool result = true;
    switch (kindOf(File)) {
    case Kind::ShellLink:
        result = checkShellLink(path, folder);
        break;
    case Kind::DesktopEntry:
        result = checkDesktopEntry(path, folder);
        break;
    case Kind::SymbolicLink:
        result = checkSymbolicLink(path, folder);
        break;
    case Kind::None:
        break;
    }
    ResetFileTime(File, rewriteDates_);
    return result;
}

bool LinkChecker::checkShellLink(const std::string& path, const std::string& folder) const {
    const auto link = ShellLinkReader::read(path);
    if (!link)
        return false;
    if (!link->RelativePath.empty()) {
        const std::string target = fromFolder(folder, withSlashes(link->RelativePath));
        return targetResolves(target, target);
    }
    if (!link->LocalPath.empty()) {
        // A drive-letter path ("C:/...") is relative here and names nothing on this system.
        const std::string target = withSlashes(link->LocalPath);
        return targetResolves(target, target);
    }
    // Nor does a share's path ("\\server\share\..."), whatever shares are mounted here.
    return link->NetworkPath.empty(); // else a shell object, not a file
}

bool LinkChecker::checkDesktopEntry(const std::string& path, const std::string& folder) const {
    const auto entry = DesktopEntryReader::read(path);
    if (!entry)
        return false;
    if (entry->Type == "Link") {
        if (!entry->URL)
            return false; // a link to nothing
        const auto local = DesktopEntryReader::localPathOfUrl(*entry->URL);
        return !local || targetResolves(*local, *local);
    }
    if (entry->Type != "Application")
        return true;
    if (entry->TryExec && !entry->TryExec->empty())
        return programExists(*entry->TryExec, folder);
    if (!entry->Exec)
        return true; // started some other way (D-Bus activation)
    const auto program = DesktopEntryReader::programOfExec(*entry->Exec);
    return program && !program->empty() && programExists(*program, folder);
}

bool LinkChecker::checkSymbolicLink(const std::string& path, const std::string& folder) const {
    // The target as it stands; a link that cannot be read leads nowhere. The system keeps
    // a link's target shorter than PATH_MAX.
    const std::optional<PathAt> at = PathAt::reach(path);
    std::string target(PATH_MAX, '\0');
    const ssize_t length =
        at ? ::readlinkat(at->folder(), at->name(), target.data(), target.size()) : -1;
    if (length < 0)
        return false;
    target.resize(static_cast<std::size_t>(length));
    // The system follows the whole chain (and finds loops) when it stats the link itself.
    return targetResolves(fromFolder(folder, target), path);
}

bool LinkChecker::programExists(const std::string& program, const std::string& folder) const {
    if (program.find('/') == std::string::npos)
        return DesktopEntryReader::findOnPath(program, system_.SearchPath).has_value();
    const std::string target = fromFolder(folder, program);
    return targetResolves(target, target, true);
}

bool LinkChecker::targetResolves(const std::string& target, const std::string& probe,
                                 bool program) const {
    // A relative path cannot be found from here, nor a path with a NUL byte, which the
    // system would read only up to the NUL and so take for another file.
    if (target.empty() || target.front() != '/' || target.find('\0') != std::string::npos)
        return false;
    // The drive is found by the path's text, not by visiting it: visiting a network target
    // is what the options exist to avoid.
    const std::string normal =
        withoutTrailingSlash(std::filesystem::path(target).lexically_normal().string());
    DriveKind kind = driveOfFolder(system_.Mounts, normal, system_.Probe).Kind;
    // A stick that is out leaves no mount behind, but its paths still say where it lives.
    if (kind != DriveKind::Remote && inRemovableMediaFolder(normal))
        kind = DriveKind::Removable;
    if ((kind == DriveKind::Remote && !options_.NetworkLink) ||
        (kind == DriveKind::Removable && !options_.RemovableLink))
        return true;
    const std::optional<PathAt> at = PathAt::reach(probe);
    struct stat st {};
    if (at && ::fstatat(at->folder(), at->name(), &st, 0) == 0)
        return !program || DesktopEntryReader::isProgram(probe);
    // Only an answer that the target is not there makes the shortcut broken; a folder we may
    // not search or a failing disk says nothing about the shortcut.
    return errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != ENAMETOOLONG;
}

} // namespace vorsetta
