#include "scan/ListingPool.h"

#include "model/FilePath.h"
#include "scan/FolderOpen.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace vorsetta {

std::string FolderJob::path() const {
    std::vector<const FolderJob*> way;
    for (const FolderJob* step = this; step != nullptr; step = step->Parent)
        way.push_back(step);
    std::string path = way.back()->Name;
    for (auto step = way.rbegin() + 1; step != way.rend(); ++step) {
        if (path.back() != '/')
            path += '/';
        path += (*step)->Name;
    }
    return path;
}

namespace {

// Entries the pool may list ahead of the walk that builds the model, so that a pool faster
// than the walk does not hold the listings of the whole tree at once. While the walk waits
// for a job the limit does not hold for that one job, so the job it needs always gets run.
constexpr std::size_t kMaxLead = 1 << 18;

} // namespace

ListingPool::ListingPool(unsigned threads, const std::unordered_set<std::string>& mountPoints)
    : mountPoints_(mountPoints) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        heldLimit_ = static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 4, 4, 128));
    if (threads > 1) {
        workers_.reserve(threads);
        for (unsigned i = 0; i < threads; ++i)
            workers_.emplace_back([this] { work(); });
    }
}

ListingPool::~ListingPool() {
    {
        const std::lock_guard guard(lock_);
        quit_ = true;
    }
    workAvailable_.notify_all();
    workers_.clear(); // joins them
}

void ListingPool::opened() {
    const std::size_t now = open_.fetch_add(1, std::memory_order_relaxed) + 1;
    std::size_t peak = peakOpen_.load(std::memory_order_relaxed);
    while (now > peak && !peakOpen_.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void ListingPool::closeFolder(int fd) {
    ::close(fd);
    open_.fetch_sub(1, std::memory_order_relaxed);
}

std::unique_ptr<FolderJob> ListingPool::start(const std::string& path, int fd) {
    auto root = std::make_unique<FolderJob>();
    root->Root = root.get();
    root->Name = path;
    // Mount points are looked for only in a root that holds some, so the other walks never
    // make a folder's path.
    checkMounts_ =
        std::any_of(mountPoints_.begin(), mountPoints_.end(),
                    [&path](const std::string& point) { return liesBelow(point, path); });
    opened();
    const FolderPlace place = placeOf(fd);
    root->Device = place.Device;
    root->Inode = place.Inode;
    root->MountId = place.MountId;
    // The scan's own pin: subfolders closed for want of descriptors are found again from here.
    root->Pins = 1;
    // Listed by the pool like any folder, so that a root of a million files does not hold
    // up the caller; run() finds its descriptor here.
    root->Fd = fd;
    if (!workers_.empty()) {
        const std::lock_guard guard(lock_);
        queue_.push_back(root.get());
        workAvailable_.notify_one();
    }
    return root;
}

void ListingPool::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        workAvailable_.wait(guard, [this] {
            return quit_ ||
                   (!queue_.empty() && !stopped() && (lead_ < kMaxLead || wanted_ != nullptr));
        });
        if (quit_)
            return;
        // Past the lead only the job the walk waits for is taken; wanted_ names it while it
        // is queued.
        auto at = std::prev(queue_.end());
        if (lead_ >= kMaxLead)
            at = std::prev(std::find(queue_.rbegin(), queue_.rend(), wanted_).base());
        FolderJob* job = *at;
        queue_.erase(at);
        if (job == wanted_)
            wanted_ = nullptr;
        ++running_;
        guard.unlock();
        run(*job);
        guard.lock();
        if (--running_ == 0 && stopped())
            jobDone_.notify_all();
    }
}

void ListingPool::wait(FolderJob& job, const std::function<void()>& waiting) {
    if (workers_.empty()) {
        if (!job.Done && !stopped())
            run(job);
        return;
    }
    std::unique_lock guard(lock_);
    if (job.Done || stopped())
        return;
    // Unless a worker has it already, the job is run even past the lead.
    if (std::find(queue_.rbegin(), queue_.rend(), &job) != queue_.rend())
        wanted_ = &job;
    workAvailable_.notify_one();
    while (!job.Done && !stopped()) {
        if (!jobDone_.wait_for(guard, std::chrono::milliseconds(10),
                               [&job, this] { return job.Done || stopped(); }) &&
            waiting) {
            guard.unlock();
            waiting();
            guard.lock();
        }
    }
    wanted_ = nullptr;
}

void ListingPool::stop() {
    std::unique_lock guard(lock_);
    stopped_ = true;
    queue_.clear();
    jobDone_.notify_all();
    // The jobs still running touch their parents: the walk may let them go only after.
    jobDone_.wait(guard, [this] { return running_ == 0; });
}

int ListingPool::takeDescriptor(FolderJob& job) {
    const int fd = job.Fd;
    job.Fd = -1;
    if (fd >= 0 && &job != job.Root)
        --held_;
    return fd;
}

void ListingPool::release(FolderJob& job) {
    // After a stop, subfolders never run still hold their parents' descriptors.
    for (const std::unique_ptr<FolderJob>& child : job.Children)
        if (child)
            release(*child);
    int fd = -1;
    bool belowLimit = false;
    {
        const std::lock_guard guard(lock_);
        belowLimit = lead_ >= kMaxLead && lead_ - job.Entries < kMaxLead;
        lead_ -= job.Entries;
        job.Entries = 0;
        fd = takeDescriptor(job);
    }
    if (fd >= 0)
        closeFolder(fd);
    std::vector<std::unique_ptr<FolderJob>>().swap(job.Children);
    job.Listing = DirectoryListing();
    if (belowLimit)
        workAvailable_.notify_all();
}

void ListingPool::unpin(FolderJob& job) {
    int fd = -1;
    {
        const std::lock_guard guard(lock_);
        if (--job.Pins == 0)
            fd = takeDescriptor(job);
    }
    if (fd >= 0)
        closeFolder(fd);
}

int ListingPool::reopenParent(FolderJob& job) {
    FolderJob* parent = job.Parent;
    FolderJob* from = parent->Parent;
    int fromFd = -1;
    {
        const std::lock_guard guard(lock_);
        if (parent->Fd >= 0)
            return parent->Fd;
        // The root keeps its descriptor to the end, so some ancestor is open.
        while (from->Fd < 0)
            from = from->Parent;
        ++from->Pins;
        fromFd = from->Fd;
    }
    std::vector<FolderJob*> way;
    for (FolderJob* step = parent; step != from; step = step->Parent)
        way.push_back(step);
    int fd = fromFd;
    for (auto step = way.rbegin(); step != way.rend() && fd >= 0; ++step) {
        const int next = openFolderAt(fd, (*step)->cName(), kDirOpenFlags);
        if (next >= 0)
            opened();
        if (fd != fromFd)
            closeFolder(fd);
        fd = next;
        // The folder must still be the one listed; a swapped-in folder is not scanned.
        if (fd >= 0 && !sameFile(fd, (*step)->Device, (*step)->Inode)) {
            closeFolder(fd);
            fd = -1;
        }
    }
    unpin(*from);
    int spare = -1;
    {
        const std::lock_guard guard(lock_);
        if (parent->Fd < 0 && fd >= 0) {
            parent->Fd = fd;
            ++held_;
        } else {
            spare = fd; // another subfolder got there first
        }
        fd = parent->Fd;
    }
    if (spare >= 0)
        closeFolder(spare);
    return fd;
}

int ListingPool::parentDescriptor(FolderJob& job) {
    {
        const std::lock_guard guard(lock_);
        if (job.Parent->Fd >= 0)
            return job.Parent->Fd;
    }
    return reopenParent(job);
}

void ListingPool::run(FolderJob& job) {
    if (job.Parent == nullptr) {
        const int fd = job.Fd;
        job.Fd = -1;
        list(job, fd);
        const std::lock_guard guard(lock_);
        job.Done = true;
        jobDone_.notify_one();
        return;
    }
    const int parentFd = parentDescriptor(job);
    int fd = -1;
    if (parentFd < 0) {
        job.Result = FolderJob::Outcome::ParentGone;
    } else if (checkMounts_ && mountPoints_.contains(job.path())) {
        // Another mount is a drive of its own. It is not even opened: that would set off an
        // automount, or wait on a network server that does not answer.
        job.Result = FolderJob::Outcome::OtherMount;
    } else {
        fd = openFolderAt(parentFd, job.cName(), kDirOpenFlags);
        job.OpenError = fd < 0 ? errno : 0;
        if (fd >= 0) {
            opened();
        } else if (job.OpenError == ENOTDIR || job.OpenError == ELOOP) {
            job.Result = FolderJob::Outcome::NotAFolder;
            job.NowKnown = DirectoryListing::stat(parentFd, job.cName(), job.Now);
        } else if (job.OpenError == ENOENT) {
            job.Result = FolderJob::Outcome::Vanished;
        } else {
            job.Result = FolderJob::Outcome::Unreadable;
        }
    }
    unpin(*job.Parent);
    if (fd >= 0) {
        const FolderPlace place = placeOf(fd);
        job.Opened = true;
        job.Device = place.Device;
        job.Inode = place.Inode;
        job.MountId = place.MountId;
        // Mounted since the mount table was read: another device, or a bind mount of this
        // one, which only the mount id tells apart.
        if (place.Device == job.Root->Device && place.MountId == job.Root->MountId) {
            list(job, fd);
        } else {
            job.Result = FolderJob::Outcome::Unreadable;
            closeFolder(fd);
        }
    }
    {
        const std::lock_guard guard(lock_);
        job.Done = true;
    }
    jobDone_.notify_one();
}

void ListingPool::list(FolderJob& job, int fd) {
    job.Listing.read(fd, std::max<std::size_t>(workers_.size(), 1));
    job.Result = FolderJob::Outcome::Listed;
    const std::vector<ListedEntry>& entries = job.Listing.entries();
    for (const ListedEntry& entry : entries) {
        if (!entry.IsDirectory)
            continue;
        auto child = std::make_unique<FolderJob>();
        child->Parent = &job;
        child->Root = job.Root;
        child->Name = job.Listing.name(entry);
        job.Children.push_back(std::move(child));
    }
    job.Entries = static_cast<std::uint32_t>(entries.size());
    bool keep = !job.Children.empty();
    {
        const std::lock_guard guard(lock_);
        lead_ += job.Entries;
        job.Pins += static_cast<int>(job.Children.size());
        const bool isRoot = &job == job.Root;
        // Past the limit a folder lets its descriptor go; its subfolders open it again.
        keep = keep && (isRoot || held_ < heldLimit_);
        if (keep || isRoot) {
            job.Fd = fd;
            if (!isRoot)
                ++held_;
        }
        if (!workers_.empty() && !stopped())
            for (auto child = job.Children.rbegin(); child != job.Children.rend(); ++child)
                queue_.push_back(child->get());
    }
    if (!keep && &job != job.Root)
        closeFolder(fd);
    // Wake as many workers as there are new jobs, not the whole pool for each folder.
    if (!workers_.empty())
        for (std::size_t i = 0; i < std::min(job.Children.size(), workers_.size()); ++i)
            workAvailable_.notify_one();
}

} // namespace vorsetta
