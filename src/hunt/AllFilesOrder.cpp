#include "hunt/AllFilesOrder.h"

#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace vorsetta {

namespace {

// The tie-break shared by every order: directory path, then name, as bytes. No two records
// of one model have both equal.
bool placeBefore(const TFileInfo* a, const TFileInfo* b) {
    if (a->Dir != b->Dir) {
        const int byPath = a->Dir->Path.compare(b->Dir->Path);
        if (byPath != 0)
            return byPath < 0;
    }
    return a->Name.view() < b->Name.view();
}

// Sorts by a key copied out of each record first: comparing keys held side by side in one
// array is many times faster than following two pointers into a million records per
// comparison. `before` orders two (key, record) pairs.
template <class Key, class MakeKey, class Before>
void sortByKey(std::vector<TFileInfo*>& files, MakeKey makeKey, Before before) {
    std::vector<std::pair<Key, TFileInfo*>> keyed;
    keyed.reserve(files.size());
    for (TFileInfo* file : files)
        keyed.emplace_back(makeKey(*file), file);
    std::sort(keyed.begin(), keyed.end(), before);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].second;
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

struct SizeKey {
    std::uint64_t Size;
    FileTime Created;
};

} // namespace

void sortByName(std::vector<TFileInfo*>& files) {
    using Entry = std::pair<std::uint64_t, TFileInfo*>;
    sortByKey<std::uint64_t>(
        files, [](const TFileInfo& file) { return foldedPrefix(file.Name.view()); },
        [](const Entry& a, const Entry& b) {
            if (a.first != b.first)
                return a.first < b.first;
            const int folded = compareIgnoringCase(a.second->Name.view(), b.second->Name.view());
            if (folded != 0)
                return folded < 0;
            return placeBefore(a.second, b.second);
        });
}

void sortByAccessAge(std::vector<TFileInfo*>& files) {
    using Entry = std::pair<FileTime, TFileInfo*>;
    sortByKey<FileTime>(
        files, [](const TFileInfo& file) { return file.LastAccess; },
        [](const Entry& a, const Entry& b) {
            if (a.first != b.first)
                return a.first < b.first;
            return placeBefore(a.second, b.second);
        });
}

void sortBySize(std::vector<TFileInfo*>& files) {
    using Entry = std::pair<SizeKey, TFileInfo*>;
    sortByKey<SizeKey>(
        files,
        [](const TFileInfo& file) {
            return SizeKey{file.Size, file.Created};
        },
        [](const Entry& a, const Entry& b) {
            if (a.first.Size != b.first.Size)
                return a.first.Size > b.first.Size;
            if (a.first.Created != b.first.Created)
                return a.first.Created > b.first.Created;
            return placeBefore(a.second, b.second);
        });
}

void sortByDirectory(std::vector<TFileInfo*>& files) {
    // Rank the directories once (there are far fewer of them than files), then sort the
    // files by their directory's rank and their name.
    std::vector<const TDirInfo*> dirs;
    for (const TFileInfo* file : files)
        dirs.push_back(file->Dir);
    std::sort(dirs.begin(), dirs.end());
    dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
    std::sort(dirs.begin(), dirs.end(), [](const TDirInfo* a, const TDirInfo* b) {
        const int folded = compareIgnoringCase(a->Path, b->Path);
        if (folded != 0)
            return folded > 0;
        return a->Path.compare(b->Path) > 0;
    });
    std::unordered_map<const TDirInfo*, std::uint32_t> rank;
    rank.reserve(dirs.size());
    for (std::size_t i = 0; i < dirs.size(); ++i)
        rank.emplace(dirs[i], static_cast<std::uint32_t>(i));

    using Entry = std::pair<std::uint32_t, TFileInfo*>;
    sortByKey<std::uint32_t>(
        files, [&rank](const TFileInfo& file) { return rank.at(file.Dir); },
        [](const Entry& a, const Entry& b) {
            if (a.first != b.first)
                return a.first < b.first;
            return a.second->Name.view() < b.second->Name.view();
        });
}

} // namespace vorsetta
