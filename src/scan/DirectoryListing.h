#pragma once

#include "model/TFileInfo.h"
#include "platform/FileTime.h"
#include "scan/ListingMemory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorsetta {

// One entry of a directory as the scan needs it. For a subdirectory only the name is known
// until it is opened; every other entry carries what statx told of it, its times already as
// the model keeps them. Kept small: the listings that the walk has not reached yet wait in
// memory.
struct ListedEntry {
    std::uint64_t Size = 0;
    std::uint64_t Inode = 0;
    FileTime LastAccess = 0;
    FileTime LastWrite = 0;
    FileTime Created = 0; // the birth time, or LastWrite when the file system keeps none
    std::uint32_t NameOffset = 0;
    std::uint32_t Links = 1; // st_nlink
    std::uint16_t NameLength = 0;
    std::uint16_t Mode = 0; // st_mode
    bool IsDirectory = false;
    bool OwnedByRoot = false;
    // The access time's nanoseconds below LastAccess's 100 ns, or kAccessOutsideFileTime.
    std::uint8_t AccessRest = 0;
};

// A run of a listing's entries, in listing order, with their names in one buffer.
struct ListingChunk {
    ListingVector<ListedEntry> Entries;
    ListingString Names;

    [[nodiscard]] std::string_view name(const ListedEntry& entry) const {
        return std::string_view(Names).substr(entry.NameOffset, entry.NameLength);
    }
    // The name as a C string, for calls relative to the directory's descriptor.
    [[nodiscard]] const char* cName(const ListedEntry& entry) const {
        return Names.c_str() + entry.NameOffset;
    }
};

// The entries of one open directory, in the order the system lists them ("." and ".."
// left out), in chunks of some thousands: a listing costs few allocations, and the walk lets
// each chunk of a big folder go once it is through with it, rather than hold the whole
// listing beside the files it has made of it.
class DirectoryListing {
public:
    // Lists the directory open at `fd` (the descriptor stays open and owned by the caller).
    // Entries that vanish between the listing and their statx are left out. Returns false
    // when the directory cannot be read whole (the listing fails, or an entry cannot be
    // looked at); error() then tells why, and chunks() hold what could be read. A folder of
    // many entries has their statx calls made on `threads` - 1 more threads while it is
    // still being listed, a chunk of kChunkEntries at a time.
    bool read(int fd, std::size_t threads = 1);
    // The errno value of the last read that returned false.
    [[nodiscard]] int error() const { return error_; }

    // Entries listed before a chunk is looked at (by another thread, when there are more).
    static constexpr std::size_t kChunkEntries = 8192;

    [[nodiscard]] const ListingVector<ListingChunk>& chunks() const { return chunks_; }
    // Entries in all chunks.
    [[nodiscard]] std::size_t size() const { return size_; }
    // Lets the chunk at `index` go (it stays, empty): nothing will read it or its names again.
    void drop(std::size_t index) { chunks_[index] = ListingChunk(); }

    // The memory the listing holds.
    [[nodiscard]] std::size_t memoryBytes() const;

    // Fills `entry` from statx of `name` in the directory open at `dirFd`, without following
    // a symbolic link. Returns false when the entry cannot be looked at.
    static bool stat(int dirFd, const char* name, ListedEntry& entry);

private:
    ListingVector<ListingChunk> chunks_;
    std::size_t size_ = 0;
    int error_ = 0;
};

} // namespace vorsetta
