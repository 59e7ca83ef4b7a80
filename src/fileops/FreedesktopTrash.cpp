/*
 * Sends a file or folder to the trash by renaming it within its own file system, so no data is
 * copied. The trash method first has trashFolderFor choose a trash folder on the item's device,
 * then writes a .trashinfo record and only then moves the item, trying numbered names until both
 * steps succeed under the same name. An empty string means success and other text is the reason
 * for the failure. The mount table read while choosing the folder is kept in mounts_, because the
 * recorded path is shortened with it afterwards.
 */
#include "fileops/FreedesktopTrash.h"

#include "fileops/FileHandle.h"
#include "fileops/NoReplaceMove.h"
#include "model/FilePath.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

constexpr std::size_t kNameMax = 255;
constexpr std::string_view kInfoSuffix = ".trashinfo";

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Makes `path` a folder of mode 0700 when it is missing; true when it is a real folder (not
// a link) owned by us afterwards.
bool privateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Makes `path` and the folders above it (0700 where new) when they are missing.
bool makeFolders(const std::string& path) {
    // The search starts past the leading slash: for "/a/b/c" the loop makes "/a" and "/a/b", and
    // privateFolder makes and checks "/a/b/c". Only that last folder has to be owned by us.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string above = path.substr(0, slash);
        if (::mkdir(above.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return privateFolder(path);
}

bool unreserved(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '_' || ch == '.' || ch == '~' || ch == '/';
}

// The name the trashed file gets: `name` for the first attempt, then "name.2", "name.3" ...,
// cut so that the .trashinfo name still fits a directory entry.
std::string trashName(std::string_view name, int attempt) {
    const std::string suffix = attempt == 1 ? std::string() : "." + std::to_string(attempt);
    // The second attempt has the suffix ".2", which leaves 255 - 10 - 2 = 243 bytes of the name.
    const std::size_t room = kNameMax - kInfoSuffix.size() - suffix.size();
    return std::string(name.substr(0, room)) + suffix;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(std::string homeTrash, std::string mountInfo)
    : homeTrash_(withoutTrailingSlash(std::move(homeTrash))), mountInfo_(std::move(mountInfo)) {}

std::string FreedesktopTrash::defaultHomeTrash() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of .local/share under
    // HOME.
    if (data != nullptr && *data == '/')
        return joinPath(data, "Trash");
    const char* home = std::getenv("HOME");
    return joinPath(joinPath(home != nullptr ? home : "/", ".local/share"), "Trash");
}

std::string FreedesktopTrash::trashInfo(std::string_view path, std::time_t when) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string info = "[Trash Info]\nPath=";
    for (const char ch : path) {
        // Where char is signed, bytes above 127 would be negative and shift to an index outside
        // kHex. A space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(ch);
        if (unreserved(byte)) {
            info += ch;
        } else {
            info += '%';
            info += kHex[byte >> 4];
            info += kHex[byte & 0x0F];
        }
    }
    std::tm local{};
    ::localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    info += "\nDeletionDate=";
    info += date;
    info += '\n';
    return info;
}

std::string FreedesktopTrash::trashFolderFor(std::uint64_t device, const std::string& path,
                                             std::string& why) {
    struct stat st {};
    // A rename cannot cross file systems, so the home trash serves only items on its own device.
    if (makeFolders(homeTrash_) && ::stat(homeTrash_.c_str(), &st) == 0 && st.st_dev == device)
        return homeTrash_;

    // This must be filled before a folder other than the home trash is returned, since trash looks
    // up the mount point in it again.
    mounts_ = readMountTable(mountInfo_);
    const MountEntry* mount = mountHolding(mounts_, path);
    if (mount == nullptr || mount->Device != device) {
        why = "the top folder of its file system is not known";
        return {};
    }
    const std::string uid = std::to_string(::geteuid());
    const std::string shared = joinPath(mount->MountPoint, ".Trash");
    // The sticky bit keeps users from removing each other's folders in the shared one. With uid
    // 1000 and the mount point "/mnt/usb", "/mnt/usb/.Trash/1000" is tried first, then
    // "/mnt/usb/.Trash-1000".
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        const std::string mine = joinPath(shared, uid);
        if (privateFolder(mine))
            return mine;
    }
    const std::string own = joinPath(mount->MountPoint, ".Trash-" + uid);
    if (privateFolder(own))
        return own;
    why = "no trash folder can be made on its file system (" + own + ": " + reasonOf(errno) + ")";
    return {};
}

std::string FreedesktopTrash::trash(int folderFd, const std::string& name,
                                    const std::string& path) {
    struct stat st {};
    // A symbolic link is examined and trashed as itself, not as what it points to.
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return reasonOf(errno);
    std::string why;
    const std::string folder = trashFolderFor(st.st_dev, path, why);
    if (folder.empty())
        return why;
    const std::string filesPath = joinPath(folder, "files");
    const std::string infoPath = joinPath(folder, "info");
    if (!privateFolder(filesPath) || !privateFolder(infoPath))
        return "the trash folder " + folder + " cannot be used (" + reasonOf(errno) + ")";
    FileHandle files(::open(filesPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    FileHandle info(::open(infoPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat trashSt {};
    if (!files.valid() || !info.valid() || ::fstat(files.get(), &trashSt) != 0)
        return "the trash folder " + folder + " cannot be opened (" + reasonOf(errno) + ")";
    if (trashSt.st_dev != st.st_dev)
        return "the trash folder " + folder + " is on another device";

    // A trash on a removable or mounted-elsewhere file system names files relative to its
    // top folder, so that it stays right wherever the file system is mounted next.
    std::string recorded = path;
    if (folder != homeTrash_) {
        const MountEntry* mount = mountHolding(mounts_, path);
        // "/mnt/usb/a/b.txt" on the mount point "/mnt/usb" is recorded as "a/b.txt": 8 characters
        // and the slash are dropped. Under "/" only the one slash goes.
        if (mount != nullptr && liesBelow(path, mount->MountPoint))
            recorded = path.substr(mount->MountPoint == "/" ? 1 : mount->MountPoint.size() + 1);
    }
    const std::string content = trashInfo(recorded, std::time(nullptr));
    for (int attempt = 1; attempt < 100000; ++attempt) {
        const std::string trashed = trashName(name, attempt);
        const std::string infoName = trashed + std::string(kInfoSuffix);
        // O_EXCL makes creating the record also the claim on its name, so two programs trashing at
        // once cannot both get it.
        FileHandle infoFile(::openat(info.get(), infoName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFile.valid() && errno == EEXIST)
            continue;
        if (!infoFile.valid())
            return "its trash information cannot be written (" + reasonOf(errno) + ")";
        // The record is flushed before the move, so that an item in the trash has its origin on
        // disk.
        const bool written = writeAll(infoFile.get(), content) && ::fsync(infoFile.get()) == 0;
        // Closing and unlinking may change errno, so the cause is saved first.
        const int writeError = errno;
        infoFile.reset();
        if (!written) {
            ::unlinkat(info.get(), infoName.c_str(), 0);
            return "its trash information cannot be written (" + reasonOf(writeError) + ")";
        }
        // The name can be taken in "files" even though its record was free. The new record is then
        // removed and the next number tried, while any other error ends the attempts.
        const int error = renameNoReplace(folderFd, name, files.get(), trashed);
        if (error == 0) {
            ::fsync(files.get());
            return {};
        }
        ::unlinkat(info.get(), infoName.c_str(), 0);
        if (error != EEXIST)
            return reasonOf(error);
    }
    return "no free name is left in the trash";
}

} // namespace vorsetta
