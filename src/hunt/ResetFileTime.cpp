#include "hunt/ResetFileTime.h"

#include "model/FilePath.h"
#include "platform/PathAt.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace vorsetta {

void DateRewriting::noteRefused(const TFileInfo& file) const {
    const std::lock_guard lock(mutex_);
    refused_.insert(&file);
}

std::size_t DateRewriting::refused() const {
    const std::lock_guard lock(mutex_);
    return refused_.size();
}

std::string DateRewriting::refusedNote() const {
    const std::size_t count = refused();
    if (count == 0)
        return {};
    return "; the access times of " + std::to_string(count) + (count == 1 ? " file" : " files") +
           " could not be put back";
}

void ResetFileTime(const TFileInfo& File, const DateRewriting& RewriteDates) {
    if (!RewriteDates.Enabled || File.Dir == nullptr || File.LastAccess == 0 ||
        File.AccessRest == kAccessOutsideFileTime)
        return;
    // Reached like every file the scan listed, however deep it lies.
    const std::optional<PathAt> at = PathAt::reach(filePath(File));
    struct stat now {};
    if (!at || ::fstatat(at->folder(), at->name(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    // A regular file, or a symbolic link the scan recorded as one: following a link marks
    // the link itself read. The times are set on the link, never on what it points to.
    if (!S_ISREG(now.st_mode) && !(S_ISLNK(now.st_mode) && File.isSymlink()))
        return;
    timespec recorded = unixFromFileTime(File.LastAccess);
    recorded.tv_nsec += File.AccessRest;
    // A file still at its recorded time keeps its change time.
    if (now.st_atim.tv_sec == recorded.tv_sec && now.st_atim.tv_nsec == recorded.tv_nsec)
        return;
    timespec times[2] = {recorded, {}};
    times[1].tv_nsec = UTIME_OMIT;
    if (::utimensat(at->folder(), at->name(), times, AT_SYMLINK_NOFOLLOW) != 0 &&
        (errno == EPERM || errno == EACCES))
        RewriteDates.noteRefused(File);
}

} // namespace vorsetta
