#include "hunt/AllFilesOrder.h"

#include "hunt/PathOrder.h"
#include "model/Slices.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace vorsetta {

namespace {

// The tie-break shared by every order, after the directory's rank by path: the name, as
// bytes. No two records of one model have both equal.
bool nameBefore(const TFileInfo* a, const TFileInfo* b) {
    return a->Name.view() < b->Name.view();
}

// Files from which the keys are made and sorted on several threads.
constexpr std::size_t kParallelFiles = 50000;

// Sorts by a key copied out of each record first: comparing keys held side by side in one
// array is many times faster than following two pointers into a million records per
// comparison. Each key ends with the directory's rank, so only two files of one directory
// and one key are told apart by their names. `makeKey(file, i)` is handed the file at index
// i and may be called on several threads at once. The order is total, so sorting in slices
// on several threads gives the one result. `sortedKeys`, when given, receives the keys in
// the new order.
template <class Key, class MakeKey>
void sortByKey(std::vector<TFileInfo*>& files, MakeKey makeKey,
               std::vector<Key>* sortedKeys = nullptr) {
    std::vector<std::pair<Key, TFileInfo*>> keyed(files.size());
    const std::size_t threads = threadsFor(files.size(), kParallelFiles);
    inSlices(files.size(), threads, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            keyed[i] = {makeKey(*files[i], i), files[i]};
    });
    parallelStableSort(keyed, kParallelFiles, [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return nameBefore(a.second, b.second);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].second;
    if (sortedKeys != nullptr) {
        sortedKeys->resize(keyed.size());
        for (std::size_t i = 0; i < keyed.size(); ++i)
            (*sortedKeys)[i] = keyed[i].first;
    }
}

// Two numbers as one that orders like the pair: `high` first.
std::uint64_t pairKey(std::uint32_t high, std::uint32_t low) {
    return std::uint64_t{high} << 32 | low;
}

// A sort key of three parts compared in turn; descending parts are stored negated.
struct TripleKey {
    std::uint64_t First;
    std::uint64_t Second;
    std::uint32_t Third;
    friend bool operator==(const TripleKey&, const TripleKey&) = default;
    friend bool operator<(const TripleKey& a, const TripleKey& b) {
        if (a.First != b.First)
            return a.First < b.First;
        if (a.Second != b.Second)
            return a.Second < b.Second;
        return a.Third < b.Third;
    }
};

} // namespace

FolderRanks::FolderRanks(const std::vector<TFileInfo*>& files) {
    std::vector<const TDirInfo*> dirs;
    for (const TFileInfo* file : files) {
        if (ranks_.try_emplace(file->Dir).second)
            dirs.push_back(file->Dir);
    }
    for (const auto& [dir, rank] : pathRanks(dirs, PathCase::Exact))
        ranks_[dir].ByPath = rank;
    const auto last = static_cast<std::uint32_t>(dirs.size());
    for (const auto& [dir, rank] : pathRanks(dirs, PathCase::Folded))
        ranks_[dir].ByFoldedPathDescending = last - rank;
}

std::vector<std::uint32_t> sortByName(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    // Every name (a to z counting as A to Z) is ranked once among the distinct names, so the
    // sort compares numbers: hunts meet a few names many times (file0.dat ... file99.dat in
    // every folder) far more often than all names different.
    std::unordered_map<std::string_view, std::uint32_t, FoldedHash, FoldedEqual> ids;
    std::vector<std::string_view> names;
    std::vector<std::uint32_t> idOf;
    idOf.reserve(files.size());
    for (const TFileInfo* file : files) {
        const auto [at, added] =
            ids.try_emplace(file->Name.view(), static_cast<std::uint32_t>(names.size()));
        if (added)
            names.push_back(file->Name.view());
        idOf.push_back(at->second);
    }
    ids = {};
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(), [&names](std::uint32_t a, std::uint32_t b) {
        return compareIgnoringCase(names[a], names[b]) < 0;
    });
    std::vector<std::uint32_t> rankOf(names.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        rankOf[order[k]] = static_cast<std::uint32_t>(k);

    std::vector<std::uint64_t> keys;
    sortByKey<std::uint64_t>(
        files,
        [&](const TFileInfo& file, std::size_t i) {
            return pairKey(rankOf[idOf[i]], folders.byPath(file.Dir));
        },
        &keys);
    for (std::size_t i = 0; i < keys.size(); ++i)
        idOf[i] = static_cast<std::uint32_t>(keys[i] >> 32);
    return idOf;
}

void sortByAccessAge(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    sortByKey<std::pair<FileTime, std::uint32_t>>(
        files, [&folders](const TFileInfo& file, std::size_t) {
            return std::pair{file.LastAccess, folders.byPath(file.Dir)};
        });
}

void sortBySize(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    sortByKey<TripleKey>(files, [&folders](const TFileInfo& file, std::size_t) {
        return TripleKey{~file.Size, ~file.Created, folders.byPath(file.Dir)};
    });
}

void sortByDirectory(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    sortByKey<std::uint32_t>(files, [&folders](const TFileInfo& file, std::size_t) {
        return folders.byFoldedPathDescending(file.Dir);
    });
}

} // namespace vorsetta
