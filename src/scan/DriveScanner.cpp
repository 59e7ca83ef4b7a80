#include "scan/DriveScanner.h"

#include "model/FilePath.h"
#include "model/Slack.h"
#include "platform/AsciiCase.h"
#include "platform/BesidePumping.h"
#include "platform/DiskFreeSpace.h"
#include "platform/DriveList.h"
#include "platform/TextCollation.h"
#include "scan/DirectoryListing.h"
#include "scan/DriveNodes.h"
#include "scan/FolderOpen.h"
#include "scan/ListingPool.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

std::string_view lastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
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

// One directory of the walk: its node, its job and how far the walk has got in its listing.
struct DriveScanner::Frame {
    TDirInfo* Dir = nullptr;
    FolderJob* Job = nullptr;
    std::size_t Next = 0;       // the next entry of the listing's chunk Chunk
    std::size_t NextChild = 0;  // the job of the next folder entry
    std::size_t PathLength = 0; // of the folder's path, which the walk's path_ begins with
    std::size_t Chunk = 0;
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

void DriveScanner::besidePumping(std::string_view activity, std::string_view path,
                                 const std::function<void()>& work) {
    runBesidePumping(
        work, pump_ ? std::function<void()>([this, activity, path] { pumpStatus(activity, path); })
                    : nullptr);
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

ScanOutcome DriveScanner::scanDrives(const std::vector<ScanRequest>& drives, const Steps& steps) {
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
    stopRequested_ = false;
    peakOpenFolders_ = 0;
    unreadableRoots_.clear();
    linkedFiles_.clear();
    if (steps.Starting)
        steps.Starting();
    pumpStatus("Freeing memory", {});
    if (steps.Release)
        steps.Release();
    else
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
        if (stopRequested_)
            return ScanOutcome::Stopped;
    }
    for (const ScanRequest* drive : unmarked)
        addUnscannedPlaceholder(model_, driveOfFolder(mounts_, drive->Path));

    besidePumping("Sorting", {}, [this] {
        model_.sortTree([](const TDirInfo& node) { return collationKey(node.Text); });
    });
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
    TFileInfo* file = model_.addScannedFile(dir, name);
    file->Size = entry.Size;
    file->Inode = entry.Inode;
    file->Links = entry.Links;
    file->setMode(entry.Mode);
    file->LastAccess = entry.LastAccess;
    file->AccessRest = entry.AccessRest;
    file->LastWrite = entry.LastWrite;
    file->Created = entry.Created;
    std::uint8_t attributes = 0;
    if ((entry.Mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    if (!name.empty() && name.front() == '.')
        attributes |= kAttrHidden;
    if (entry.OwnedByRoot)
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
    const int fd =
        Parent != nullptr ? openFolderAt(AT_FDCWD, Path.c_str(), kDirOpenFlags) : openRoot(Path);
    if (fd >= 0) {
        ListingPool pool(threadsFor(Path), mountPoints_);
        pool_ = &pool;
        std::unique_ptr<FolderJob> root = pool.start(Path, fd);
        path_ = Path;
        pool.wait(*root, [this] { pumpStatus("Scanning files", path_); });
        dir->Device = root->Device;
        dir->Inode = root->Inode;
        dir->ReadError = root->Listing.error();
        reserveFor(*dir, *root);
        rootDevice_ = root->Device;
        std::vector<Frame> stack;
        stack.push_back({dir, root.get(), 0, 0, path_.size()});
        walk(pool, stack);
        // A stop asked for before the pool was there has not reached it yet.
        if (stopRequested_)
            pool.stop();
        // A stopped walk leaves folders on the way down; their jobs still hold descriptors.
        pool.release(*root);
        peakOpenFolders_ = std::max(peakOpenFolders_, pool.peakOpenFolders());
        pool_ = nullptr;
    } else {
        dir->ReadError = errno;
    }
    besidePumping("Scanning files", Path, [this, dir] {
#ifdef __GLIBC__
        // What the listing threads took from the C library besides their listings went back
        // to their own heaps, where it would stay in the process's memory; given back before
        // AllFiles takes its room.
        malloc_trim(0);
#endif
        model_.listScannedFiles(*dir);
    });
    Totals = TScanTotals::of(*dir);
    return dir;
}

void DriveScanner::walk(ListingPool& pool, std::vector<Frame>& stack) {
    const auto waiting = [this] { pumpStatus("Scanning files", path_); };
    while (!stack.empty() && !stopRequested()) {
        Frame& frame = stack.back();
        DirectoryListing& listing = frame.Job->Listing;
        const auto& chunks = listing.chunks();
        if (frame.Chunk < chunks.size() && frame.Next == chunks[frame.Chunk].Entries.size()) {
            // Its files are in the model now, and its folders' jobs let go.
            listing.drop(frame.Chunk++);
            frame.Next = 0;
            continue;
        }
        if (frame.Chunk == chunks.size()) {
            TDirInfo* finished = frame.Dir;
            pool.release(*frame.Job);
            stack.pop_back();
            if (stack.empty())
                break;
            Frame& parent = stack.back();
            parent.Job->Children[parent.NextChild - 1].reset();
            path_.resize(parent.PathLength);
            foldSubdirectory(*parent.Dir, TScanTotals::of(*finished));
            continue;
        }
        const ListingChunk& chunk = chunks[frame.Chunk];
        const ListedEntry& entry = chunk.Entries[frame.Next++];
        const std::string_view name = chunk.name(entry);
        if (!entry.IsDirectory) {
            addFileRecord(frame.Dir, name, entry);
            // A folder of many files keeps the window moving too.
            if (FFileCount % 4096 == 0)
                waiting();
            continue;
        }
        std::unique_ptr<FolderJob>& slot = frame.Job->Children[frame.NextChild++];
        FolderJob& job = *slot;
        if (path_.back() != '/')
            path_ += '/';
        path_ += name;
        pool.wait(job, waiting);
        if (!job.Done)
            break; // stopped
        using Outcome = FolderJob::Outcome;
        if (job.Result == Outcome::ParentGone || job.Result == Outcome::Vanished ||
            job.Result == Outcome::NotAFolder) {
            // Gone, or its parent was swapped: no node. Something else in its place since
            // the listing counts as what it is now.
            if (job.Result == Outcome::NotAFolder && job.Now && !job.Now->IsDirectory)
                addFileRecord(frame.Dir, name, *job.Now);
            path_.resize(frame.PathLength);
            slot.reset();
            continue;
        }
        TDirInfo* child = newNode(path_, name, frame.Dir, frame.Dir->ClusterSize);
        if (job.Opened) {
            child->Device = job.Device;
            child->Inode = job.Inode;
        }
        child->ReadError =
            job.Result == FolderJob::Outcome::Listed ? job.Listing.error() : job.OpenError;
        reserveFor(*child, job);
        // An unreadable folder, or one on another mount, keeps its node with zero totals.
        stack.push_back({child, &job, 0, 0, path_.size()});
    }
}

void DriveScanner::reserveFor(TDirInfo& dir, const FolderJob& job) {
    // The listing tells how many files and subfolders the folder holds, so its files get
    // their room side by side and its list of subfolders exactly its room; each subfolder
    // has its job.
    const std::size_t folders = job.Children.size();
    model_.reserveFiles(&dir, job.Listing.size() - folders);
    dir.Children.reserve(folders);
}

void DriveScanner::stop() {
    stopRequested_ = true;
    if (pool_ != nullptr)
        pool_->stop();
}

unsigned DriveScanner::threadsFor(const std::string& root) const {
    return threads_ != 0 ? threads_ : defaultScanThreads(root);
}

} // namespace vorsetta
