#pragma once

#include "model/TFileInfo.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorsetta {

// The folders that hold the files of a hunt, ranked once by their paths (from the folders'
// names, see pathRanks), so that the sorts of AllFiles compare two numbers where they would
// compare two paths; made once per hunt and shared by its phases. The model must not change
// while the ranks are used.
class FolderRanks {
public:
    explicit FolderRanks(const std::vector<TFileInfo*>& files);

    // The folder's place among the paths in byte order.
    [[nodiscard]] std::uint32_t byPath(const TDirInfo* dir) const { return ranks_.at(dir).ByPath; }
    // The folder's place among the paths in descending order, a to z counting as A to Z and
    // then the bytes descending.
    [[nodiscard]] std::uint32_t byFoldedPathDescending(const TDirInfo* dir) const {
        return ranks_.at(dir).ByFoldedPathDescending;
    }

private:
    struct Ranks {
        std::uint32_t ByPath = 0;
        std::uint32_t ByFoldedPathDescending = 0;
    };
    std::unordered_map<const TDirInfo*, Ranks> ranks_;
};

// The orders in which the hunt sorts AllFiles in place. Each key is completed by the
// directory path and the name, so files that tie on the key always come out in the same
// order, whatever order AllFiles had before. `folders` must rank every file's directory.

// Name ascending, a to z counting as A to Z: files of the same name in that sense are
// neighbours. Returns the rank of each entry's name in the new order, equal for the names
// that are equal in that sense, so that runs of one name are found without reading names.
std::vector<std::uint32_t> sortByName(std::vector<TFileInfo*>& files, const FolderRanks& folders);

// LastAccess ascending; files without an access date (0) first.
void sortByAccessAge(std::vector<TFileInfo*>& files, const FolderRanks& folders);

// Size descending; equal sizes most recently created first.
void sortBySize(std::vector<TFileInfo*>& files, const FolderRanks& folders);

// The directory's Path descending, a to z counting as A to Z: the files of one directory
// are neighbours.
void sortByDirectory(std::vector<TFileInfo*>& files, const FolderRanks& folders);

} // namespace vorsetta
