#include "hunt/AllFilesOrder.h"

#include "hunt/PathOrder.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <utility>

namespace vorsetta {

namespace {

// The folder of each of `files`.
std::vector<const TDirInfo*> foldersOf(const std::vector<TFileInfo*>& files) {
    std::vector<const TDirInfo*> dirs;
    dirs.reserve(files.size());
    for (const TFileInfo* file : files)
        dirs.push_back(file->Dir);
    return dirs;
}

// One file with its sort key and its folder's place in the order of folder paths: comparing
// keys held side by side in one array is many times faster than following two pointers into
// a million records per comparison, and the folder's place stands for its path.
template <class Key> struct Keyed {
    Key Value;
    std::uint32_t Folder;
    TFileInfo* File;
};

// The tie-break shared by every order: folder path, then name, as bytes. No two records of
// one model have both equal.
template <class Key> bool placeBefore(const Keyed<Key>& a, const Keyed<Key>& b) {
    if (a.Folder != b.Folder)
        return a.Folder < b.Folder;
    return a.File->Name.view() < b.File->Name.view();
}

// Sorts `files` by the key `makeKey` copies out of each record, then by the tie-break;
// `before` orders two keys, true, false, or neither when they tie.
template <class Key, class MakeKey, class Before>
void sortByKey(std::vector<TFileInfo*>& files, MakeKey makeKey, Before before) {
    const auto ranks = pathRanks(foldersOf(files), PathCase::Exact);
    std::vector<Keyed<Key>> keyed;
    keyed.reserve(files.size());
    for (TFileInfo* file : files)
        keyed.push_back({makeKey(*file), ranks.at(file->Dir), file});
    std::sort(keyed.begin(), keyed.end(), [&before](const Keyed<Key>& a, const Keyed<Key>& b) {
        const int order = before(a, b);
        return order != 0 ? order < 0 : placeBefore(a, b);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].File;
}

// The first eight bytes of a name with A to Z folded, as a number that orders like the
// bytes do (shorter names padded with 0, which no name holds).
std::uint64_t foldedPrefix(std::string_view name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = i < name.size() ? static_cast<unsigned char>(lowerAscii(name[i])) : 0U;
        key = key << 8 | byte;
    }
    return key;
}

// -1, 0 or 1 as a is below, equal to or above b.
template <class T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

struct SizeKey {
    std::uint64_t Size;
    FileTime Created;
};

} // namespace

void sortByName(std::vector<TFileInfo*>& files) {
    using Entry = Keyed<std::uint64_t>;
    sortByKey<std::uint64_t>(
        files, [](const TFileInfo& file) { return foldedPrefix(file.Name.view()); },
        [](const Entry& a, const Entry& b) {
            if (a.Value != b.Value)
                return threeWay(a.Value, b.Value);
            return compareIgnoringCase(a.File->Name.view(), b.File->Name.view());
        });
}

void sortByAccessAge(std::vector<TFileInfo*>& files) {
    using Entry = Keyed<FileTime>;
    sortByKey<FileTime>(
        files, [](const TFileInfo& file) { return file.LastAccess; },
        [](const Entry& a, const Entry& b) { return threeWay(a.Value, b.Value); });
}

void sortBySize(std::vector<TFileInfo*>& files) {
    using Entry = Keyed<SizeKey>;
    sortByKey<SizeKey>(
        files,
        [](const TFileInfo& file) {
            return SizeKey{file.Size, file.Created};
        },
        [](const Entry& a, const Entry& b) {
            if (a.Value.Size != b.Value.Size)
                return threeWay(b.Value.Size, a.Value.Size);
            return threeWay(b.Value.Created, a.Value.Created);
        });
}

void sortByDirectory(std::vector<TFileInfo*>& files) {
    // The folders' places in folded order, from the last: the path descending, a to z
    // counting as A to Z, then the bytes descending. Then the files of each folder by name.
    const auto ranks = pathRanks(foldersOf(files), PathCase::Folded);
    const auto last = static_cast<std::uint32_t>(ranks.size());
    std::vector<std::pair<std::uint32_t, TFileInfo*>> keyed;
    keyed.reserve(files.size());
    for (TFileInfo* file : files)
        keyed.emplace_back(last - ranks.at(file->Dir), file);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second->Name.view() < b.second->Name.view();
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].second;
}

} // namespace vorsetta
