#include "scan/ListingPool.h"

#include "model/FilePath.h"
#include "platform/ThreadStart.h"
#include "scan/FolderOpen.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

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

bool FolderJob::before(const FolderJob& other) const {
    const FolderJob* mine = this;
    const FolderJob* theirs = &other;
    while (mine->Depth > theirs->Depth)
        mine = mine->Parent;
    while (theirs->Depth > mine->Depth)
        theirs = theirs->Parent;
    if (mine == theirs) // one lies inside the other: the outer one comes first
        return this->Depth < other.Depth;
    while (mine->Parent != theirs->Parent) {
        mine = mine->Parent;
        theirs = theirs->Parent;
    }
    return mine->Index < theirs->Index;
}

namespace {

// Bytes of listings (and their subfolders' jobs) the pool may hold ahead of the walk that
// builds the model, so that a pool faster than the walk does not hold the listings of the
// whole tree at once: they are the memory of a scan beyond its model. While the walk waits
// for a job the limit does not hold for that one job, so the job it needs always gets run.
// On /usr (150,000 files) 1 MiB made the scan a tenth slower; with 3 MiB it is as fast as
// with no limit short of most of /usr, and its peak 1.5 MiB above a scan on one thread.
constexpr std::size_t kMaxLead = std::size_t{3} << 20;
// The workers stopped by the limit go on once the walk has drawn the lead down to this:
// woken at every folder the walk enters, they took the cores from it for little work each.
constexpr std::size_t kResumeLead = kMaxLead * 3 / 4;

// A folder the walk finds unstarted it lists itself, rather than wake a worker and sleep
// until the worker is done: unless the folder is this big (some thousands of entries), when
// the listing would keep the walk from its pump for more than a few milliseconds.
constexpr std::uint64_t kWalkListsUpToBytes = 64 * 1024;

} // namespace

ListingPool::ListingPool(unsigned threads, const std::unordered_set<std::string>& mountPoints)
    : mountPoints_(mountPoints) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        heldLimit_ = static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 4, 4, 128));
    // With fewer threads than asked for, or none, the walk lists the folders they leave.
    if (threads > 1)
        startThreads(workers_, threads, [this] { work(); });
}

ListingPool::~ListingPool() {
    {
        const std::lock_guard guard(lock_);
        quit_ = true;
    }
    workAvailable_.notify_all();
    workers_.clear(); // joins them
    listingMemory::trim();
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
    rootPath_ = path;
    root->Name = rootPath_.c_str();
    // Mount points are looked for only in a root that holds some, so the other walks never
    // make a folder's path.
    checkMounts_ =
        std::any_of(mountPoints_.begin(), mountPoints_.end(),
                    [&path](const std::string& point) { return liesBelow(point, path); });
    opened();
    const FolderPlace place = placeOf(fd);
    root->Opened = true;
    root->Device = place.Device;
    root->Inode = place.Inode;
    root->MountId = place.MountId;
    root->Bytes = place.Bytes;
    // The scan's own pin: subfolders closed for want of descriptors are found again from here.
    root->Pins = 1;
    // Listed like any folder: by the pool when it is big, so that a root of a million files
    // does not hold up the caller.
    root->ListFd = fd;
    if (!workers_.empty()) {
        const std::lock_guard guard(lock_);
        queue_.push_back(root.get());
    }
    workAvailable_.notify_one();
    return root;
}

bool ListingPool::walkLists(const FolderJob& job) const {
    // Bytes is 0 until the folder is open.
    return workers_.empty() || job.Bytes <= kWalkListsUpToBytes;
}

bool ListingPool::runnable() const {
    return !queue_.empty() && !stopped() &&
           (lead_.load(std::memory_order_relaxed) < kMaxLead ||
            (wanted_ != nullptr && !wanted_->Started));
}

int ListingPool::begin(FolderJob& job) {
    job.Started = true;
    ++running_;
    // Pinned by the job: it stays open until the job is finished.
    return job.Parent != nullptr ? job.Parent->Fd : -1;
}

FolderJob& ListingPool::take(int& parentFd) {
    // Past the lead only the job the walk waits for is taken, from wherever it lies: a job
    // not begun is in the queue.
    auto at = std::prev(queue_.end());
    if (lead_.load(std::memory_order_relaxed) >= kMaxLead)
        at = std::prev(std::find(queue_.rbegin(), queue_.rend(), wanted_).base());
    FolderJob* job = *at;
    queue_.erase(at);
    parentFd = begin(*job);
    return *job;
}

namespace {

void wake(std::condition_variable& sleepers, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        sleepers.notify_one();
}

} // namespace

void ListingPool::closeAll(std::vector<int>& fds) {
    for (const int fd : fds)
        closeFolder(fd);
    fds.clear();
}

void ListingPool::work() {
    // Descriptors this worker let go of, closed once it no longer holds the lock.
    std::vector<int> toClose;
    std::size_t toWake = 0;
    std::unique_lock guard(lock_);
    FolderJob* job = nullptr;
    int parentFd = -1;
    for (;;) {
        if (job == nullptr) {
            if (!toClose.empty() || toWake > 0) {
                guard.unlock();
                closeAll(toClose);
                wake(workAvailable_, std::exchange(toWake, 0));
                guard.lock();
                continue;
            }
            ++idle_;
            workAvailable_.wait(guard, [this] { return quit_ || runnable(); });
            --idle_;
            if (quit_)
                return;
            job = &take(parentFd);
        }
        guard.unlock();
        closeAll(toClose);
        wake(workAvailable_, std::exchange(toWake, 0));
        const int fd = prepare(*job, parentFd);
        if (fd >= 0)
            list(*job, fd);
        guard.lock();
        toWake = finish(*job, fd, toClose);
        if (--running_ == 0 && stopped())
            jobDone_.notify_all();
        // Its first subfolder most often: taken at once, while the lock is held anyway. The
        // sleepers woken are for the jobs left.
        job = runnable() ? &take(parentFd) : nullptr;
        toWake = std::min(toWake, queue_.size());
    }
}

void ListingPool::wait(FolderJob& job, const std::function<void()>& waiting) {
    if (job.Done.load(std::memory_order_acquire)) {
        leaveLead(job);
        return;
    }
    std::vector<int> toClose;
    std::unique_lock guard(lock_);
    while (!job.Done && !stopped()) {
        if (!job.Started && walkLists(job)) {
            // Not begun yet, so no worker is free for it: the walk lists it itself, unless
            // it turns out big once open.
            if (const auto queued = std::find(queue_.rbegin(), queue_.rend(), &job);
                queued != queue_.rend())
                queue_.erase(std::next(queued).base());
            const int parentFd = begin(job);
            guard.unlock();
            const int fd = prepare(job, parentFd);
            std::size_t toWake = 0;
            if (fd >= 0 && !walkLists(job)) {
                guard.lock();
                --running_;
                handOver(job, fd);
                toWake = idle_ > 0 ? 1 : 0;
            } else {
                if (fd >= 0)
                    list(job, fd);
                guard.lock();
                toWake = finish(job, fd, toClose);
                --running_;
            }
            guard.unlock();
            closeAll(toClose);
            wake(workAvailable_, toWake);
            guard.lock();
            continue;
        }
        wanted_ = &job;
        // A big folder handed over waits in the queue: a worker may take it past the lead.
        if (!job.Started)
            workAvailable_.notify_one();
        if (!jobDone_.wait_for(guard, std::chrono::milliseconds(10),
                               [&job, this] { return job.Done || stopped(); }) &&
            waiting) {
            guard.unlock();
            waiting();
            guard.lock();
        }
    }
    wanted_ = nullptr;
    guard.unlock();
    // The walk is in the folder now: its listing is no longer ahead of it.
    if (job.Done.load(std::memory_order_relaxed))
        leaveLead(job);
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
    // Nothing below `job` runs any more, so only the walk touches its descriptors now; the
    // lock is needed only to count one that is held.
    int fd = -1;
    if (job.Fd >= 0) {
        const std::lock_guard guard(lock_);
        fd = takeDescriptor(job);
    }
    for (const int open : {fd, std::exchange(job.ListFd, -1)})
        if (open >= 0)
            closeFolder(open);
    leaveLead(job);
    decltype(job.Children)().swap(job.Children);
    job.Listing = DirectoryListing();
}

void ListingPool::leaveLead(FolderJob& job) {
    const std::size_t bytes = std::exchange(job.LeadBytes, 0);
    const std::size_t before = lead_.fetch_sub(bytes, std::memory_order_relaxed);
    if (before >= kResumeLead && before - bytes < kResumeLead) {
        const std::lock_guard guard(lock_);
        workAvailable_.notify_all();
    }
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
        const int next = openFolderAt(fd, (*step)->Name, kDirOpenFlags);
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

int ListingPool::open(FolderJob& job, int parentFd) {
    if (parentFd < 0)
        parentFd = reopenParent(job);
    int fd = -1;
    if (parentFd < 0) {
        job.Result = FolderJob::Outcome::ParentGone;
    } else if (checkMounts_ && mountPoints_.contains(job.path())) {
        // Another mount is a drive of its own. It is not even opened: that would set off an
        // automount, or wait on a network server that does not answer.
        job.Result = FolderJob::Outcome::OtherMount;
    } else {
        fd = openFolderAt(parentFd, job.Name, kDirOpenFlags);
        job.OpenError = fd < 0 ? errno : 0;
        if (fd >= 0) {
            opened();
        } else if (job.OpenError == ENOTDIR || job.OpenError == ELOOP) {
            job.Result = FolderJob::Outcome::NotAFolder;
            auto now = std::make_unique<ListedEntry>();
            if (DirectoryListing::stat(parentFd, job.Name, *now))
                job.Now = std::move(now);
        } else if (job.OpenError == ENOENT) {
            job.Result = FolderJob::Outcome::Vanished;
        } else {
            job.Result = FolderJob::Outcome::Unreadable;
        }
    }
    if (fd < 0)
        return -1;
    const FolderPlace place = placeOf(fd);
    job.Opened = true;
    job.Device = place.Device;
    job.Inode = place.Inode;
    job.MountId = place.MountId;
    job.Bytes = place.Bytes;
    // Mounted since the mount table was read: another device, or a bind mount of this
    // one, which only the mount id tells apart.
    if (place.Device != job.Root->Device || place.MountId != job.Root->MountId) {
        job.Result = FolderJob::Outcome::Unreadable;
        closeFolder(fd);
        return -1;
    }
    return fd;
}

int ListingPool::prepare(FolderJob& job, int parentFd) {
    const int fd = std::exchange(job.ListFd, -1);
    return fd >= 0 || job.Parent == nullptr ? fd : open(job, parentFd);
}

void ListingPool::handOver(FolderJob& job, int fd) {
    job.ListFd = fd;
    if (stopped())
        return; // release() closes it
    job.Started = false;
    queue_.push_back(&job);
}

void ListingPool::list(FolderJob& job, int fd) {
    job.Listing.read(fd, std::max<std::size_t>(workers_.size(), 1));
    job.Result = FolderJob::Outcome::Listed;
    std::size_t folders = 0;
    for (const ListingChunk& chunk : job.Listing.chunks())
        folders += static_cast<std::size_t>(
            std::count_if(chunk.Entries.begin(), chunk.Entries.end(),
                          [](const ListedEntry& entry) { return entry.IsDirectory; }));
    job.Children.reserve(folders);
    for (const ListingChunk& chunk : job.Listing.chunks()) {
        for (const ListedEntry& entry : chunk.Entries) {
            if (!entry.IsDirectory)
                continue;
            auto child = std::make_unique<FolderJob>();
            child->Parent = &job;
            child->Root = job.Root;
            child->Depth = job.Depth + 1;
            child->Index = static_cast<std::uint32_t>(job.Children.size());
            child->Name = chunk.cName(entry);
            job.Children.push_back(std::move(child));
        }
    }
    job.LeadBytes = job.Listing.memoryBytes() +
                    job.Children.capacity() * (sizeof(FolderJob) + sizeof(job.Children[0]));
}

std::size_t ListingPool::finish(FolderJob& job, int fd, std::vector<int>& toClose) {
    const bool isRoot = &job == job.Root;
    std::size_t toWake = 0;
    // The parent's descriptor served to open this folder: the last subfolder lets it go.
    if (job.Parent != nullptr && --job.Parent->Pins == 0)
        if (const int parentFd = takeDescriptor(*job.Parent); parentFd >= 0)
            toClose.push_back(parentFd);
    if (fd >= 0) {
        lead_.fetch_add(job.LeadBytes, std::memory_order_relaxed);
        job.Pins += static_cast<int>(job.Children.size());
        // Past the limit a folder lets its descriptor go; its subfolders open it again.
        const bool keep = isRoot || (!job.Children.empty() && held_ < heldLimit_);
        if (keep) {
            job.Fd = fd;
            if (!isRoot)
                ++held_;
        } else {
            toClose.push_back(fd);
        }
        if (!workers_.empty() && !stopped()) {
            // The queue stays in the walk's order, its first folder on top: the subfolders
            // go below the jobs the walk meets before this folder (those of folders listed
            // meanwhile by other workers), above all others.
            auto at = queue_.end();
            while (at != queue_.begin() && (*std::prev(at))->before(job))
                --at;
            const auto inserted = queue_.insert(at, job.Children.size(), nullptr);
            std::transform(job.Children.rbegin(), job.Children.rend(), inserted,
                           [](const std::unique_ptr<FolderJob>& child) { return child.get(); });
            // As many workers as there are new jobs, and only those that sleep.
            toWake = std::min(job.Children.size(), idle_);
        }
    }
    job.Done.store(true, std::memory_order_release);
    if (&job == wanted_)
        jobDone_.notify_one();
    return toWake;
}

} // namespace vorsetta
