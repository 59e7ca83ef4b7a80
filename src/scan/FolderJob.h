#pragma once

#include "scan/DirectoryListing.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace vorsetta {

// One folder of a scan as the listing pool reads it: opened relative to its parent's
// descriptor, looked at and listed. The walk that builds the model reads the outcome once
// the job is Done, in the order the sequential walk would have met the folder.
struct FolderJob {
    enum class Outcome : std::uint8_t {
        Listed,     // opened on the root's file system and listed (Listing may be partial)
        Unreadable, // a folder that could not be opened (OpenError) or lies on another mount
        ParentGone, // its parent could not be reached again: nothing is known of it
        Vanished,   // gone since its parent was listed
        NotAFolder, // became something else since the listing: Now tells what
        OtherMount, // a mount point of the mount table: never opened
    };

    FolderJob* Parent = nullptr;
    const FolderJob* Root = nullptr; // the job of the root folder, whose place all must share
    std::uint32_t Depth = 0;         // below the root
    std::uint32_t Index = 0;         // among its parent's Children
    // The folder's own name (a root's whole path), in its parent's listing (the pool's, for
    // a root): a job keeps no path, so a deep chain of folders waiting for the walk costs
    // the same per folder as a shallow one.
    const char* Name = "";

    // The outcome; valid once Done.
    Outcome Result = Outcome::Unreadable;
    bool Opened = false; // Device and Inode are known
    int OpenError = 0;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t MountId = 0;
    std::unique_ptr<ListedEntry> Now; // what a NotAFolder is now, when it could be looked at
    DirectoryListing Listing;
    // One job per folder entry of Listing, in listing order.
    ListingVector<std::unique_ptr<FolderJob>> Children;

    std::uint64_t Bytes = 0; // the folder's own size, once Opened

    // Set under the pool's lock; the walk may read it without, to skip the lock when the
    // pool is ahead.
    std::atomic<bool> Done{false};
    // Kept by the pool, under its lock.
    bool Started = false; // taken from the queue by a worker, or run by the walk itself
    int ListFd = -1;      // opened, still to be listed (a root, or a folder handed over)
    int Fd = -1;          // open while children still need it to open themselves
    int Pins = 0;         // children (and reopen walks) that still need Fd
    // The memory its listing and its subfolders' jobs take, counted against the pool's lead
    // on the walk until the walk enters the folder.
    std::size_t LeadBytes = 0;

    // Jobs wait for the walk as their listings do, in the same store.
    static void* operator new(std::size_t bytes) { return listingMemory::allocate(bytes); }
    static void operator delete(void* job, std::size_t bytes) noexcept {
        listingMemory::deallocate(job, bytes);
    }

    // The full path: the root's and the names down to this folder.
    [[nodiscard]] std::string path() const;

    // Whether the walk meets this folder before `other` (neither lying inside the other).
    [[nodiscard]] bool before(const FolderJob& other) const;
};

} // namespace vorsetta
