#pragma once

#include "hunt/EntryTests.h"
#include "model/TFileInfo.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorsetta {

// The folders that hold the files of a hunt, ranked once by their paths (from the folders'
// names, see pathRanks), so that the orders of AllFiles compare two numbers where they would
// compare two paths; made once per hunt and shared by its phases. The model must not change
// while the ranks are used.
class FolderRanks {
public:
    explicit FolderRanks(const std::vector<TFileInfo*>& files);

    // The folder's place among the paths in byte order.
    [[nodiscard]] std::uint32_t byPath(const TDirInfo* dir) const { return byPath_.at(dir); }
    // The folder's place among the paths in descending order, a to z counting as A to Z and
    // then the bytes descending. Ranked on first use (only the duplicate search asks), which
    // may be on several threads at once.
    [[nodiscard]] std::uint32_t byFoldedPathDescending(const TDirInfo* dir) const;

private:
    std::vector<const TDirInfo*> dirs_;
    std::unordered_map<const TDirInfo*, std::uint32_t> byPath_;
    mutable std::once_flag foldedMade_;
    mutable std::unordered_map<const TDirInfo*, std::uint32_t> byFoldedPathDescending_;
};

// The orders in which the hunt takes the files of AllFiles. Each key is completed by the
// directory path and the name, so files that tie on the key always come out in the same
// order, whatever order AllFiles has. `folders` must rank every file's directory.

// Name ascending, a to z counting as A to Z: files of the same name in that sense are
// neighbours. Leaves `files` as it is.
struct NameOrder {
    FilledLater<TFileInfo*> Files;
    // The rank of each entry's name, equal for the names that are equal in that sense, so
    // that runs of one name are found without reading names.
    FilledLater<std::uint32_t> Names;
    // Whether each entry's directory is marked (1) or not (0), so that a walk through the
    // entries need not read the records.
    FilledLater<std::uint8_t> Marked;
};
[[nodiscard]] NameOrder inNameOrder(const std::vector<TFileInfo*>& files,
                                    const FolderRanks& folders);

// The first `count` files of marked directories by LastAccess ascending, files without an
// access date (0) first: those a sort of all files by access would put first among the
// marked ones, in that order.
struct OldestFiles {
    std::vector<TFileInfo*> Files;
    // With fewer than `count` found (every marked file): whether the last of all files in
    // that order is unmarked, so that a walk through all of them ends past the last found.
    bool EndsUnmarked = false;
};
[[nodiscard]] OldestFiles oldestMarkedFiles(const std::vector<TFileInfo*>& files,
                                            const FolderRanks& folders, std::size_t count);

// The files of at least `minimum` bytes, marked or not, by Size descending, equal sizes most
// recently created first: as sortBySize puts them.
[[nodiscard]] std::vector<TFileInfo*> largeFiles(const std::vector<TFileInfo*>& files,
                                                 const FolderRanks& folders, std::uint64_t minimum);

// Sorts in place: Size descending; equal sizes most recently created first.
void sortBySize(std::vector<TFileInfo*>& files, const FolderRanks& folders);

// Sorts in place: the directory's Path descending, a to z counting as A to Z: the files of
// one directory are neighbours.
void sortByDirectory(std::vector<TFileInfo*>& files, const FolderRanks& folders);

} // namespace vorsetta
