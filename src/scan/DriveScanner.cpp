#include "scan/DriveScanner.h"

#include "model/FilePath.h"
#include "model/Slack.h"
#include "platform/AsciiCase.h"
#include "platform/DiskFreeSpace.h"
#include "platform/DriveList.h"
#include "platform/TextCollation.h"
#include "scan/DirectoryListing.h"
#include "scan/DriveNodes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

// Descriptors the walk keeps open at most; deeper ancestors are closed and opened again
// when they are needed, so any depth fits in the process's descriptor limit.
constexpr std::size_t kMaxOpenDirectories = 128;

constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Opens the folder `name` at `at` with `flags`, and with O_NOATIME where the system allows
// it (our own folders, or any as root), so that listing a folder leaves its access time as
// it was. Folders of other owners refuse O_NOATIME with EPERM and are opened without it.
int openFolderAt(int at, const char* name, int flags) {
    const int fd = ::openat(at, name, flags | O_NOATIME);
    return fd >= 0 || errno != EPERM ? fd : ::openat(at, name, flags);
}

std::string_view lastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Where a folder open at a descriptor lies: its device and inode, and the mount it was
// reached through, on kernels that tell (STATX_MNT_ID; 0 where they do not).
struct FolderPlace {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t MountId = 0;
};

FolderPlace placeOf(int fd) {
    struct statx info {};
    FolderPlace place;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &info) != 0)
        return place;
    place.Device = makedev(info.stx_dev_major, info.stx_dev_minor);
    place.Inode = info.stx_ino;
    if ((info.stx_mask & STATX_MNT_ID) != 0)
        place.MountId = info.stx_mnt_id;
    return place;
}

bool sameFile(int fd, std::uint64_t device, std::uint64_t inode) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

// The folder that holds the folder open at `fd`, when that is still `parent`; else -1.
int openParent(int fd, const TDirInfo& parent) {
    const int up = openFolderAt(fd, "..", kDirOpenFlags);
    if (up >= 0 && !sameFile(up, parent.Device, parent.Inode)) {
        ::close(up);
        return -1;
    }
    return up;
}

// Where `path` lies within its file system: the folder the mount that holds it shows,
// followed by the rest of the path. Two mounts of one file system (a bind mount of a folder)
// give one folder two paths; this gives it one.
std::string folderInFileSystem(const MountTable& mounts, const std::string& path) {
    const MountEntry* mount = mountHolding(mounts, path);
    if (mount == nullptr)
        return path;
    const std::string_view rest = mount->MountPoint == "/"
                                      ? std::string_view(path).substr(path == "/" ? 1 : 0)
                                      : std::string_view(path).substr(mount->MountPoint.size());
    if (rest.empty())
        return mount->Root;
    return mount->Root == "/" ? std::string(rest) : mount->Root + std::string(rest);
}

// Opens a root folder for listing. A root is the folder the user named, so its own path may
// pass through a link.
int openRoot(const std::string& path) {
    return openFolderAt(AT_FDCWD, path.c_str(), kDirOpenFlags & ~O_NOFOLLOW);
}

} // namespace

int rootListingError(const std::string& root) {
    const int fd = openRoot(root);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// One directory of the walk: its node, its listing and how far the walk has got in it.
struct DriveScanner::Frame {
    TDirInfo* Dir = nullptr;
    int Fd = -1; // -1 when closed (or never readable)
    DirectoryListing Listing;
    std::size_t Next = 0;
    std::size_t PathLength = 0; // of the folder's path, which the walk's path_ begins with
};

DriveScanner::DriveScanner(SpaceModel& model, MountTable mounts, ScanPump pump)
    : model_(model), mounts_(std::move(mounts)), pump_(std::move(pump)) {
    for (const MountEntry& entry : mounts_)
        mountPoints_.insert(entry.MountPoint);
}

bool DriveScanner::mountPointBetween(const std::string& outer, const std::string& inner) const {
    // Every folder below `outer` on the way down to `inner`, `inner` included.
    for (std::size_t slash = inner.find('/', outer == "/" ? 1 : outer.size() + 1);;
         slash = inner.find('/', slash + 1)) {
        if (mountPoints_.contains(inner.substr(0, slash)))
            return true;
        if (slash == std::string::npos)
            return false;
    }
}

void DriveScanner::pumpStatus(std::string_view activity, std::string_view path) {
    if (pump_)
        pump_(ScanStatus{FFileCount, activity, path});
}

std::string DriveScanner::overlapOf(const std::vector<ScanRequest>& drives) const {
    struct Root {
        const std::string* Path;
        dev_t Device;
        std::string Folder; // within its file system, so that a bind mount compares alike
    };
    std::vector<Root> roots;
    for (const ScanRequest& drive : drives) {
        struct stat st {};
        if (drive.Marked && ::stat(drive.Path.c_str(), &st) == 0)
            roots.push_back({&drive.Path, st.st_dev, folderInFileSystem(mounts_, drive.Path)});
    }
    for (const Root& outer : roots) {
        for (const Root& inner : roots) {
            if (&outer == &inner || outer.Device != inner.Device)
                continue;
            const std::string& a = *outer.Path;
            const std::string& b = *inner.Path;
            if (outer.Folder == inner.Folder && &outer < &inner)
                return a == b
                           ? "Cannot scan " + a + " twice"
                           : "Cannot scan both " + a + " and " + b + ": they are the same folder";
            if (!liesBelow(inner.Folder, outer.Folder))
                continue;
            // Where the walk of `a` meets the inner root's folder, unless a mount hides it.
            const std::string met =
                joinPath(a, std::string_view(inner.Folder)
                                .substr(outer.Folder == "/" ? 1 : outer.Folder.size() + 1));
            if (!mountPointBetween(a, met))
                return "Cannot scan both " + a + " and " + b + ": one lies inside the other";
        }
    }
    return {};
}

ScanOutcome DriveScanner::scanDrives(const std::vector<ScanRequest>& drives) {
    StartTime = WallClock::now();
    std::vector<const ScanRequest*> marked;
    std::vector<const ScanRequest*> unmarked;
    for (const ScanRequest& drive : drives)
        (drive.Marked ? marked : unmarked).push_back(&drive);
    if (marked.empty())
        return ScanOutcome::NoDriveMarked;
    message_ = overlapOf(drives);
    if (!message_.empty())
        return ScanOutcome::RootsOverlap;

    FFileCount = 0;
    unreadableRoots_.clear();
    linkedFiles_.clear();
    pumpStatus("Freeing memory", {});
    model_.release();

    for (const ScanRequest* drive : marked) {
        // A root that cannot be listed is no empty drive: it stays unscanned, and says why.
        if (const int error = rootListingError(drive->Path); error != 0) {
            unreadableRoots_.push_back(drive->Path + ": " + std::strerror(error));
            addUnscannedPlaceholder(model_, driveOfFolder(mounts_, drive->Path));
            continue;
        }
        std::uint64_t total = 0;
        std::uint64_t free = 0;
        std::int32_t cluster = 0;
        if (!BKGetDiskFreeSpace(drive->Path, total, free, cluster))
            continue;
        TScanTotals totals;
        cercaFile(drive->Path, nullptr, cluster, totals);
    }
    for (const ScanRequest* drive : unmarked)
        addUnscannedPlaceholder(model_, driveOfFolder(mounts_, drive->Path));

    pumpStatus("Sorting", {});
    model_.sortTree([](const TDirInfo& node) { return collationKey(node.Text); });
    EndTime = WallClock::now();
    return ScanOutcome::Done;
}

TDirInfo* DriveScanner::newNode(const std::string& path, std::string_view name, TDirInfo* parent,
                                std::int32_t clusterSize) {
    auto record = std::make_unique<TDirInfo>();
    record->ClusterSize = clusterSize;
    record->Scanned = true;
    if (parent == nullptr) {
        const DriveInfo drive = driveOfFolder(mounts_, path);
        record->ImageIndex = kImageDriveMarked;
        record->Marked = true;
        record->Text = driveNodeText(drive, false);
        record->CompressedOrRemote = drive.Compressed || drive.isRemote();
    } else {
        record->CompressedOrRemote = parent->CompressedOrRemote;
        record->Text = std::string(name);
        // Only a folder of that name right under a root is the drive's archive folder.
        record->IsArchive = parent->isRoot() && equalsIgnoringCase(name, "QVR TRAY");
        record->Marked = !record->IsArchive;
        record->ImageIndex = record->IsArchive ? kImageArchive : kImageDirMarked;
    }
    // A root keeps its whole path as its name; a folder below it only its own name.
    TDirInfo* node = model_.addNode(parent, std::move(record), parent == nullptr ? path : name);
    pumpStatus("Scanning files", path);
    return node;
}

void DriveScanner::addFileRecord(TDirInfo* dir, std::string_view name, const ListedEntry& entry) {
    TFileInfo* file = model_.addFile(dir, name);
    file->Size = entry.Size;
    file->Inode = entry.Inode;
    file->Links = entry.Links;
    file->Mode = static_cast<std::uint16_t>(entry.Mode & S_IFMT);
    file->LastAccess = fileTimeFromUnix(entry.AccessSeconds, entry.AccessNanos);
    file->AccessRest = fitsFileTime(entry.AccessSeconds)
                           ? static_cast<std::uint8_t>(entry.AccessNanos % 100U)
                           : kAccessOutsideFileTime;
    file->LastWrite = fileTimeFromUnix(entry.WriteSeconds, entry.WriteNanos);
    file->Created =
        entry.HasBirth ? fileTimeFromUnix(entry.BirthSeconds, entry.BirthNanos) : file->LastWrite;
    std::uint16_t attributes = 0;
    if ((entry.Mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    if (!name.empty() && name.front() == '.')
        attributes |= kAttrHidden;
    if (entry.Uid == 0)
        attributes |= kAttrSystem;
    if (S_ISREG(entry.Mode))
        attributes |= kAttrArchive;
    file->Attributes = attributes;
    ++FFileCount;
    // A hard link takes no room of its own: its bytes count at the first name met, as du
    // counts them.
    if (entry.Links > 1 && !linkedFiles_.insert({rootDevice_, entry.Inode}).second)
        addFurtherNameToTotals(*dir, *file);
    else
        addFileToTotals(*dir, *file);
}

TDirInfo* DriveScanner::cercaFile(const std::string& Path, TDirInfo* Parent,
                                  std::int32_t ClusterSize, TScanTotals& Totals) {
    TDirInfo* dir = newNode(Path, lastComponent(Path), Parent, ClusterSize);
    std::vector<Frame> stack;
    stack.emplace_back();
    stack.back().Dir = dir;
    path_ = Path;
    stack.back().PathLength = path_.size();
    const int fd =
        Parent != nullptr ? openFolderAt(AT_FDCWD, Path.c_str(), kDirOpenFlags) : openRoot(Path);
    if (fd >= 0) {
        const FolderPlace place = placeOf(fd);
        rootDevice_ = place.Device;
        rootMountId_ = place.MountId;
        dir->Device = place.Device;
        dir->Inode = place.Inode;
        stack.back().Fd = fd;
        openDirectories_ = 1;
        if (!stack.back().Listing.read(fd))
            dir->ReadError = stack.back().Listing.error();
        walk(stack);
    } else {
        dir->ReadError = errno;
    }
    Totals = TScanTotals::of(*dir);
    return dir;
}

void DriveScanner::limitOpenDirectories(std::vector<Frame>& stack) {
    // Close the shallowest open ancestors but the root's; they are reopened if needed.
    for (std::size_t i = 1; openDirectories_ > kMaxOpenDirectories && i + 1 < stack.size(); ++i) {
        if (stack[i].Fd >= 0) {
            ::close(stack[i].Fd);
            stack[i].Fd = -1;
            --openDirectories_;
        }
    }
}

int DriveScanner::reopen(std::vector<Frame>& stack, std::size_t index) {
    std::size_t from = index;
    while (from > 0 && stack[from].Fd < 0)
        --from;
    if (stack[from].Fd < 0)
        return -1;
    int fd = stack[from].Fd;
    for (std::size_t i = from + 1; i <= index && fd >= 0; ++i) {
        const int next = openFolderAt(fd, stack[i].Dir->Text.c_str(), kDirOpenFlags);
        if (fd != stack[from].Fd)
            ::close(fd);
        // The folder must still be the one listed; a swapped-in folder is not scanned.
        fd = next >= 0 && sameFile(next, stack[i].Dir->Device, stack[i].Dir->Inode) ? next : -1;
        if (fd < 0 && next >= 0)
            ::close(next);
    }
    if (fd >= 0) {
        stack[index].Fd = fd;
        ++openDirectories_;
    }
    return fd;
}

void DriveScanner::walk(std::vector<Frame>& stack) {
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const std::vector<ListedEntry>& entries = frame.Listing.entries();
        if (frame.Next == entries.size()) {
            const int fd = frame.Fd;
            TDirInfo* finished = frame.Dir;
            stack.pop_back();
            if (!stack.empty())
                path_.resize(stack.back().PathLength);
            if (fd >= 0) {
                // Climbing out of a deep folder: its ".." gives back a parent that was closed
                // to save descriptors, instead of a walk down from the root for every folder.
                bool handedOn = false;
                if (!stack.empty() && stack.back().Fd < 0) {
                    stack.back().Fd = openParent(fd, *stack.back().Dir);
                    handedOn = stack.back().Fd >= 0;
                }
                ::close(fd);
                if (!handedOn)
                    --openDirectories_;
            }
            if (!stack.empty())
                foldSubdirectory(*stack.back().Dir, TScanTotals::of(*finished));
            continue;
        }
        const ListedEntry& entry = entries[frame.Next++];
        const std::string_view name = frame.Listing.name(entry);
        if (!entry.IsDirectory) {
            addFileRecord(frame.Dir, name, entry);
            continue;
        }
        int parentFd = frame.Fd >= 0 ? frame.Fd : reopen(stack, stack.size() - 1);
        if (parentFd < 0)
            continue; // the folder is gone or was swapped: its remaining subfolders are unknown
        const char* cName = frame.Listing.cName(entry);
        if (path_.back() != '/')
            path_ += '/';
        path_ += name;
        // Another mount is a drive of its own. It is not even opened: that would set off an
        // automount, or wait on a network server that does not answer.
        const bool otherMount = mountPoints_.contains(path_);
        const int fd = otherMount ? -1 : openFolderAt(parentFd, cName, kDirOpenFlags);
        const int openError = fd < 0 && !otherMount ? errno : 0;
        if (openError == ENOTDIR || openError == ELOOP) {
            // It became something else since the listing: count what it is now.
            ListedEntry now;
            if (DirectoryListing::stat(parentFd, cName, now) && !now.IsDirectory)
                addFileRecord(frame.Dir, name, now);
            path_.resize(frame.PathLength);
            continue;
        }
        if (openError == ENOENT) {
            path_.resize(frame.PathLength);
            continue; // gone since the listing
        }
        TDirInfo* child = newNode(path_, name, frame.Dir, frame.Dir->ClusterSize);
        Frame next;
        next.Dir = child;
        next.PathLength = path_.size();
        child->ReadError = openError;
        if (fd >= 0) {
            const FolderPlace place = placeOf(fd);
            child->Device = place.Device;
            child->Inode = place.Inode;
            // Mounted since the mount table was read: another device, or a bind mount of this
            // one, which only the mount id tells apart.
            if (place.Device == rootDevice_ && place.MountId == rootMountId_) {
                next.Fd = fd;
                ++openDirectories_;
                if (!next.Listing.read(fd))
                    child->ReadError = next.Listing.error();
            } else {
                ::close(fd);
            }
        }
        // An unreadable folder keeps its node with zero totals.
        stack.push_back(std::move(next));
        if (openDirectories_ > kMaxOpenDirectories)
            limitOpenDirectories(stack);
    }
}

} // namespace vorsetta
