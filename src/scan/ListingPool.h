#pragma once

#include "scan/FolderJob.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace vorsetta {

// Opens and lists the folders of a scan on a pool of threads: each folder is opened relative
// to its parent's descriptor (openat with O_NOFOLLOW, O_NOATIME where allowed), checked to lie
// on its root's mount, listed with getdents64 and statx, and its subfolders queued as jobs of
// their own, the first on top, so the pool works along the order a depth-first walk needs.
// The walk that builds the model waits for each job in that order (wait) and lets it go once
// used (release); it alone touches the model.
//
// A job the workers have not got to when the walk needs it, the walk runs itself (unless its
// folder is big), so the walk sleeps only on a job that is being listed. With one thread
// there is no pool: wait() runs each job on the caller's thread at the moment the walk needs
// it, which is the plain sequential walk.
//
// Descriptors: a folder's stays open only until its last subfolder has opened itself, and
// not at all beyond heldLimit() held at once; a subfolder whose parent was closed opens
// it again by name from the nearest open ancestor (checking device and inode at each step).
class ListingPool {
public:
    // `mountPoints` (kept by reference, not changed during the scan) are never opened.
    ListingPool(unsigned threads, const std::unordered_set<std::string>& mountPoints);
    ~ListingPool();
    ListingPool(const ListingPool&) = delete;
    ListingPool& operator=(const ListingPool&) = delete;

    // The job of the root folder `path` (one for each pool), open at `fd` (the pool owns it
    // from now on), to wait() for like any other. Its subfolders start as soon as it is
    // listed.
    std::unique_ptr<FolderJob> start(const std::string& path, int fd);

    // Returns once `job` is Done, calling `waiting` about every 10 ms until then.
    void wait(FolderJob& job, const std::function<void()>& waiting);

    // The walk is through with `job` and its whole subtree: its listing and children go.
    void release(FolderJob& job);

    // Stops the pool: queued jobs are dropped, running ones finish. Every job not Done then
    // counts as gone; wait() returns at once.
    void stop();
    [[nodiscard]] bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

    // Most folder descriptors open at once, for tests and benchmarks.
    [[nodiscard]] std::size_t peakOpenFolders() const { return peakOpen_.load(); }

    // Folders whose descriptors the pool holds for their subfolders, at most: 128, or a
    // quarter of the process's descriptor limit when that is lower.
    [[nodiscard]] int heldLimit() const { return heldLimit_; }

private:
    void work();
    // Whether the walk lists `job` itself when it finds it not begun: a folder not yet
    // opened, or open and small, or any with no workers.
    [[nodiscard]] bool walkLists(const FolderJob& job) const;
    // Whether a worker may take the job on top of the queue; under lock_.
    [[nodiscard]] bool runnable() const;
    // Marks `job`, taken from the queue, as running and returns the descriptor of its
    // parent (-1: to be opened again); under lock_.
    int begin(FolderJob& job);
    // Takes the job on top of the queue and begins it; under lock_.
    FolderJob& take(int& parentFd);
    // The descriptor of the folder of `job`, opened at its parent's (or already open), to be
    // listed; -1, with the job's Result, when it cannot be opened.
    int prepare(FolderJob& job, int parentFd);
    int open(FolderJob& job, int parentFd);
    int reopenParent(FolderJob& job);
    // Queues a folder the walk opened but finds too big to list itself; under lock_.
    void handOver(FolderJob& job, int fd);
    // Takes the memory of `job` off the lead: the walk has reached it, or let it go.
    void leaveLead(FolderJob& job);
    void unpin(FolderJob& job);
    // Takes the folder's descriptor from it (-1 when it holds none); under lock_.
    int takeDescriptor(FolderJob& job);
    void list(FolderJob& job, int fd);
    // Marks `job` Done, lets its parent's descriptor go once no subfolder needs it and queues
    // its own subfolders, keeping `fd` for them; under lock_. The descriptors to close go to
    // `toClose`; returns how many sleeping workers to wake.
    std::size_t finish(FolderJob& job, int fd, std::vector<int>& toClose);
    void closeAll(std::vector<int>& fds);
    void opened();
    void closeFolder(int fd);

    const std::unordered_set<std::string>& mountPoints_;
    std::string rootPath_; // the name of the root's job
    std::mutex lock_;
    std::condition_variable workAvailable_;
    std::condition_variable jobDone_;
    std::vector<FolderJob*> queue_;    // a stack: the next job on top
    FolderJob* wanted_ = nullptr;      // the job the walk waits for, run ahead of the lead limit
    std::atomic<std::size_t> lead_{0}; // bytes listed that the walk has not reached yet
    int running_ = 0;                  // jobs the workers (or the walk) are running
    std::size_t idle_ = 0;             // workers waiting for a job
    bool checkMounts_ = false;         // a mount point lies below the root
    int heldLimit_ = 128;
    int held_ = 0; // folders whose descriptors are kept for their children
    bool quit_ = false;
    std::atomic<bool> stopped_{false};
    std::atomic<std::size_t> open_{0};
    std::atomic<std::size_t> peakOpen_{0};
    std::vector<std::jthread> workers_;
};

} // namespace vorsetta
