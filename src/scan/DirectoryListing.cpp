#include "scan/DirectoryListing.h"

#include "platform/ThreadStart.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vorsetta {

bool DirectoryListing::stat(int dirFd, const char* name, ListedEntry& entry) {
    struct statx info {};
    constexpr unsigned kMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_INO |
                               STATX_NLINK | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kMask, &info) != 0)
        return false;
    entry.Mode = static_cast<std::uint16_t>(info.stx_mode);
    entry.IsDirectory = S_ISDIR(info.stx_mode);
    entry.OwnedByRoot = info.stx_uid == 0;
    entry.Size = info.stx_size;
    entry.Inode = info.stx_ino;
    entry.Links = info.stx_nlink;
    entry.LastAccess = fileTimeFromUnix(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    entry.AccessRest = fitsFileTime(info.stx_atime.tv_sec)
                           ? static_cast<std::uint8_t>(info.stx_atime.tv_nsec % 100U)
                           : kAccessOutsideFileTime;
    entry.LastWrite = fileTimeFromUnix(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    entry.Created = (info.stx_mask & STATX_BTIME) != 0
                        ? fileTimeFromUnix(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                        : entry.LastWrite;
    return true;
}

namespace {

// An entry that could not be looked at, and why.
struct Failure {
    std::size_t Index;
    int Error;
};

// Entries of a folder as listed, with those that could not be looked at.
struct Piece : ListingChunk {
    ListingVector<Failure> Failed; // in listing order

    // Room for `entries` more entries of `nameBytes` more bytes of names: exactly, for the
    // first getdents64 call (which most often lists the whole folder), else at least twice
    // as much as there is.
    void reserveMore(std::size_t entries, std::size_t nameBytes) {
        const auto grown = [](std::size_t have, std::size_t needed) {
            return have == 0 ? needed : std::max(needed, 2 * have);
        };
        if (Entries.size() + entries > Entries.capacity())
            Entries.reserve(grown(Entries.capacity(), Entries.size() + entries));
        if (Names.size() + nameBytes > Names.capacity())
            Names.reserve(grown(Names.capacity(), Names.size() + nameBytes));
    }

    void statAll(int fd) {
        for (std::size_t i = 0; i < Entries.size(); ++i)
            if (!Entries[i].IsDirectory &&
                !DirectoryListing::stat(fd, Names.c_str() + Entries[i].NameOffset, Entries[i]))
                Failed.push_back({i, errno != 0 ? errno : EIO});
    }
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The statx calls of a big folder, made by helper threads on the pieces already listed
// while the listing goes on: a listing of half a million entries takes as long as their
// statx calls on a dozen threads.
class PieceHelpers {
public:
    PieceHelpers(int fd, std::size_t helpers) : fd_(fd) {
        // With fewer threads than asked for, those started and the caller take the pieces.
        startThreads(threads_, helpers, [this] { help(); });
    }
    PieceHelpers(const PieceHelpers&) = delete;
    PieceHelpers& operator=(const PieceHelpers&) = delete;
    // Also when the listing ends in an exception: the helpers would wait for pieces forever,
    // and the join with them.
    ~PieceHelpers() { endListing(); }

    void add(Piece& piece) {
        {
            const std::lock_guard guard(lock_);
            todo_.push_back(&piece);
        }
        ready_.notify_one();
    }

    // The listing is over: the caller helps with what is left, then the helpers end.
    void finish() {
        endListing();
        while (Piece* piece = next(false))
            piece->statAll(fd_);
        threads_.clear(); // joins them
    }

private:
    void endListing() {
        {
            const std::lock_guard guard(lock_);
            listed_ = true;
        }
        ready_.notify_all();
    }

    Piece* next(bool wait) {
        std::unique_lock guard(lock_);
        if (wait)
            ready_.wait(guard, [this] { return !todo_.empty() || listed_; });
        if (todo_.empty())
            return nullptr;
        Piece* piece = todo_.back();
        todo_.pop_back();
        return piece;
    }

    void help() {
        while (Piece* piece = next(true))
            piece->statAll(fd_);
    }

    const int fd_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::vector<Piece*> todo_;
    bool listed_ = false;
    std::vector<std::jthread> threads_;
};

} // namespace

std::size_t DirectoryListing::memoryBytes() const {
    std::size_t bytes = chunks_.capacity() * sizeof(ListingChunk);
    for (const ListingChunk& chunk : chunks_)
        bytes += chunk.Entries.capacity() * sizeof(ListedEntry) + chunk.Names.capacity();
    return bytes;
}

bool DirectoryListing::read(int fd, std::size_t threads) {
    chunks_.clear();
    size_ = 0;
    error_ = 0;
    // The pieces listed so far; the last one is being filled. A folder of few entries
    // stays one piece, looked at once its listing is done.
    std::vector<std::unique_ptr<Piece>> pieces;
    pieces.push_back(std::make_unique<Piece>());
    std::optional<PieceHelpers> helpers;
    // getdents64 straight into one buffer: no DIR stream, no second descriptor.
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A folder removed while it is listed simply ends.
            if (errno != ENOENT)
                error_ = errno;
            break;
        }
        if (got == 0)
            break;
        Piece& piece = *pieces.back();
        // Counted first, so that the lists get their room at once: a listing takes as few
        // blocks of the shared store as it can, which all the threads lock.
        std::size_t count = 0;
        std::size_t nameBytes = 0;
        for (ssize_t pos = 0; pos < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer + pos);
            pos += item->d_reclen;
            if (!isDotOrDotDot(item->d_name)) {
                ++count;
                nameBytes += std::strlen(item->d_name) + 1;
            }
        }
        piece.reserveMore(count, nameBytes);
        for (ssize_t pos = 0; pos < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer + pos);
            pos += item->d_reclen;
            const char* name = item->d_name;
            if (isDotOrDotDot(name))
                continue;
            ListedEntry entry;
            // Opening a subdirectory tells all it needs; no statx of its own.
            entry.IsDirectory = item->d_type == DT_DIR;
            const std::string_view view(name);
            entry.NameOffset = static_cast<std::uint32_t>(piece.Names.size());
            entry.NameLength = static_cast<std::uint16_t>(view.size()); // at most 255
            piece.Names.append(view);
            piece.Names.push_back('\0');
            piece.Entries.push_back(entry);
        }
        if (piece.Entries.size() >= kChunkEntries) {
            if (threads > 1) {
                if (!helpers)
                    helpers.emplace(fd, threads - 1);
                helpers->add(piece);
            } else {
                piece.statAll(fd);
            }
            // The folder is a big one: the next piece gets the room of a chunk and as much as
            // one more call can add at once (its shortest record takes 24 bytes), so that it
            // is not copied over as it grows.
            pieces.push_back(std::make_unique<Piece>());
            pieces.back()->Entries.reserve(kChunkEntries + sizeof buffer / 24);
        }
    }
    if (helpers) {
        helpers->add(*pieces.back());
        helpers->finish();
    } else {
        pieces.back()->statAll(fd);
    }

    // The pieces kept in listing order, without the entries that could not be looked at;
    // each piece kept those in order, so the folder's error is the same however many
    // threads there were.
    int entryError = 0;
    chunks_.reserve(pieces.size());
    for (const auto& piece : pieces) {
        if (!piece->Failed.empty()) {
            ListingVector<ListedEntry>& entries = piece->Entries;
            std::size_t kept = 0;
            auto failure = piece->Failed.begin();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (failure == piece->Failed.end() || failure->Index != i) {
                    entries[kept++] = entries[i];
                    continue;
                }
                // Gone since the listing (ENOENT), or not ours to look at (in a folder we
                // may list but not search).
                if (failure->Error != ENOENT)
                    entryError = failure->Error;
                ++failure;
            }
            entries.resize(kept);
        }
        if (piece->Entries.empty())
            continue;
        // The listing may wait a while for the walk; it keeps no more room than it fills.
        piece->Entries.shrink_to_fit();
        piece->Names.shrink_to_fit();
        size_ += piece->Entries.size();
        chunks_.push_back(std::move(static_cast<ListingChunk&>(*piece)));
    }
    // A listing that failed tells more than an entry that could not be looked at.
    if (error_ == 0)
        error_ = entryError;
    return error_ == 0;
}

} // namespace vorsetta
