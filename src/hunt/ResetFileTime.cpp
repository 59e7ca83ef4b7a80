#include "hunt/ResetFileTime.h"

#include "model/FilePath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace vorsetta {

void ResetFileTime(const TFileInfo& File, bool RewriteDates) {
    if (!RewriteDates || File.Dir == nullptr || File.LastAccess == 0)
        return;
    const std::string path = filePath(File);
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0)
        return;
    // A regular file, or a symbolic link the scan recorded as one: following a link marks
    // the link itself read. The times are set on the link, never on what it points to.
    if (!S_ISREG(now.st_mode) && !(S_ISLNK(now.st_mode) && File.isSymlink()))
        return;
    // The record keeps 100 ns ticks; a file still at its recorded time keeps its own
    // nanoseconds and its change time.
    if (fileTimeFromUnix(now.st_atim.tv_sec, static_cast<std::uint32_t>(now.st_atim.tv_nsec)) ==
        File.LastAccess)
        return;
    timespec times[2] = {unixFromFileTime(File.LastAccess), {}};
    times[1].tv_nsec = UTIME_OMIT;
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

} // namespace vorsetta
