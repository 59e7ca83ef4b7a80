#include "hunt/AllFilesOrder.h"

#include "hunt/PathOrder.h"
#include "model/Slices.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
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

// Names of each slice at which the merging of the slices' names may be cut into ranges.
constexpr std::size_t kSamplesPerSlice = 64;

// What `work(first, last, out)` puts into `out` for the slices of [0, count) on several
// threads, in the order of the slices.
template <class Item, class Work>
std::vector<Item> gatherInSlices(std::size_t count, const Work& work) {
    const std::size_t threads = threadsFor(count, kParallelFiles);
    std::vector<std::vector<Item>> parts(threads);
    inSlices(count, threads, [&](std::size_t part, std::size_t first, std::size_t last) {
        work(first, last, parts[part]);
    });
    if (parts.size() == 1)
        return std::move(parts.front());
    std::vector<Item> items;
    std::size_t total = 0;
    for (const std::vector<Item>& part : parts)
        total += part.size();
    items.reserve(total);
    for (const std::vector<Item>& part : parts)
        items.insert(items.end(), part.begin(), part.end());
    return items;
}

// The ranks of the folders of files met one after another: AllFiles holds the files of a
// folder side by side, so the folder before answers almost every lookup.
class FolderCursor {
public:
    explicit FolderCursor(const FolderRanks& ranks) : ranks_(ranks) {}

    std::uint32_t byPath(const TDirInfo* dir) {
        if (dir != last_) {
            last_ = dir;
            rank_ = ranks_.byPath(dir);
        }
        return rank_;
    }

private:
    const FolderRanks& ranks_;
    const TDirInfo* last_ = nullptr;
    std::uint32_t rank_ = 0;
};

// Sorts by a key copied out of each record first: comparing keys held side by side in one
// array is many times faster than following two pointers into a million records per
// comparison. Each key ends with the directory's rank, so only two files of one directory
// and one key are told apart by their names. `makeKey(file)` may be called on several
// threads at once. The order is total, so sorting in slices on several threads gives the
// one result.
template <class Key, class MakeKey>
void sortByKey(std::vector<TFileInfo*>& files, MakeKey makeKey) {
    std::vector<std::pair<Key, TFileInfo*>> keyed(files.size());
    const std::size_t threads = threadsFor(files.size(), kParallelFiles);
    inSlices(files.size(), threads, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            keyed[i] = {makeKey(*files[i]), files[i]};
    });
    parallelStableSort(keyed, kParallelFiles, [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return nameBefore(a.second, b.second);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].second;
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

// A file with the key of a selection copied out of its record: `First` and `Second`
// ascending (descending parts stored negated), then the directory's rank and the name, of
// which `Prefix` holds the first eight bytes (big-endian, zeros past the end), so that only
// names that share those are read.
struct KeyedFile {
    std::uint64_t First;
    std::uint64_t Second;
    std::uint64_t Prefix;
    std::uint32_t Folder;
    TFileInfo* File;
};

// Eight bytes of `name` from `from` on, each as `byte` gives it, big-endian, zeros past the
// end: where two of these differ they order the names as their bytes do, since no byte of a
// name is below the zeros that stand for the end of a shorter one.
template <class Byte>
std::uint64_t nameWord(std::string_view name, std::size_t from, const Byte& byte) {
    std::uint64_t word = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        word = word << 8 | (i < name.size() ? static_cast<unsigned char>(byte(name[i])) : 0U);
    return word;
}

std::uint64_t namePrefix(std::string_view name) {
    return nameWord(name, 0, [](char ch) { return ch; });
}

bool keyedBefore(const KeyedFile& a, const KeyedFile& b) {
    if (a.First != b.First)
        return a.First < b.First;
    if (a.Second != b.Second)
        return a.Second < b.Second;
    if (a.Folder != b.Folder)
        return a.Folder < b.Folder;
    if (a.Prefix != b.Prefix)
        return a.Prefix < b.Prefix;
    return nameBefore(a.File, b.File);
}

KeyedFile keyedFile(TFileInfo& file, std::uint32_t folder,
                    std::pair<std::uint64_t, std::uint64_t> key) {
    return {key.first, key.second, namePrefix(file.Name.view()), folder, &file};
}

// A bound that at least the first `count` of the files for which `keep(file)` holds lie at or
// below, told by a sample taken at even steps through `files`, so that the selection works on
// a few percent of a large list; none when the sample is too small to tell.
template <class Keep, class Key>
std::optional<KeyedFile> sampledBound(const std::vector<TFileInfo*>& files,
                                      const FolderRanks& folders, const Keep& keep, const Key& key,
                                      std::size_t count) {
    constexpr std::size_t kSample = 4096;
    if (files.size() < 8 * kSample)
        return std::nullopt;
    const std::size_t step = files.size() / kSample;
    std::vector<KeyedFile> sample;
    for (std::size_t i = 0; i < kSample; ++i) {
        TFileInfo& file = *files[i * step];
        if (keep(file))
            sample.push_back(keyedFile(file, folders.byPath(file.Dir), key(file)));
    }
    // Where the count-th file would fall among the sampled ones, with room for chance.
    const double expected =
        static_cast<double>(count) / static_cast<double>(files.size()) * kSample;
    const auto at = static_cast<std::size_t>(expected + 4 * std::sqrt(expected) + 16);
    if (at >= sample.size())
        return std::nullopt;
    std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(at), sample.end(),
                     keyedBefore);
    return sample[at];
}

// The files for which `keep(file)` holds, with `key(file)` (a pair) as First and Second,
// leaving out those above `bound` when there is one; made on several threads.
template <class Keep, class Key>
std::vector<KeyedFile> keyedFiles(const std::vector<TFileInfo*>& files, const FolderRanks& folders,
                                  const Keep& keep, const Key& key,
                                  const std::optional<KeyedFile>& bound = std::nullopt) {
    return gatherInSlices<KeyedFile>(
        files.size(), [&](std::size_t first, std::size_t last, std::vector<KeyedFile>& out) {
            FolderCursor folder(folders);
            for (std::size_t i = first; i < last; ++i) {
                TFileInfo& file = *files[i];
                const std::pair<std::uint64_t, std::uint64_t> parts = key(file);
                // Most files are told from the bound by the key's first parts alone, before
                // their folders are read.
                if (bound && parts > std::pair{bound->First, bound->Second})
                    continue;
                if (!keep(file))
                    continue;
                const KeyedFile keyed = keyedFile(file, folder.byPath(file.Dir), parts);
                if (!bound || !keyedBefore(*bound, keyed))
                    out.push_back(keyed);
            }
        });
}

// The files for which `keep(file)` holds as keyedFiles makes them: when there are more than
// `count`, possibly only some of them, but always their first `count` in order.
template <class Keep, class Key>
std::vector<KeyedFile> keyedFirstFiles(const std::vector<TFileInfo*>& files,
                                       const FolderRanks& folders, const Keep& keep, const Key& key,
                                       std::size_t count) {
    if (const std::optional<KeyedFile> bound = sampledBound(files, folders, keep, key, count)) {
        // Should the sample mislead (AllFiles in an order that follows the key), fewer than
        // `count` would lie at or below the bound.
        std::vector<KeyedFile> near = keyedFiles(files, folders, keep, key, bound);
        if (near.size() >= count)
            return near;
    }
    return keyedFiles(files, folders, keep, key);
}

// The first `count` entries of `keyed` in order (all of them when there are no more).
std::vector<TFileInfo*> firstInOrder(std::vector<KeyedFile> keyed, std::size_t count) {
    if (count < keyed.size()) {
        const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(count);
        std::nth_element(keyed.begin(), end, keyed.end(), keyedBefore);
        keyed.erase(end, keyed.end());
    }
    parallelStableSort(keyed, kParallelFiles, keyedBefore);
    std::vector<TFileInfo*> files(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[i] = keyed[i].File;
    return files;
}

// A name's first sixteen bytes folded as compareIgnoringCase folds them (A to Z made a to z),
// in two words as nameWord makes them: where these differ they order two names as
// compareIgnoringCase does. `Id` is the name's number in its slice; `Rank` its rank when
// ranked.
struct FoldedPrefix {
    std::uint64_t High;
    std::uint64_t Low;
    std::uint32_t Id;
    std::uint32_t Rank;
};

FoldedPrefix foldedPrefix(std::string_view name, std::uint32_t id) {
    const auto folded = [](char ch) { return lowerAscii(ch); };
    return {nameWord(name, 0, folded), nameWord(name, 8, folded), id, 0};
}

// The distinct names (a to z counting as A to Z) of one slice of the files, numbered in the
// order they are first met.
struct SliceNames {
    std::vector<std::string_view> Names;
    // Whether the name is met spelt in more than one way in the slice.
    std::vector<std::uint8_t> Spellings;
    // The names' prefixes, made while each name is at hand and then sorted by name.
    std::vector<FoldedPrefix> Sorted;
    // The rank of each name among the names of all slices, set by rankSliceNames.
    std::vector<std::uint32_t> Ranks;
};

// compareIgnoringCase of the name `x` of slice `a` and the name `y` of slice `b`, which
// reads the names only when their prefixes tie.
int compareNames(const SliceNames& a, const FoldedPrefix& x, const SliceNames& b,
                 const FoldedPrefix& y) {
    if (x.High != y.High)
        return x.High < y.High ? -1 : 1;
    if (x.Low != y.Low)
        return x.Low < y.Low ? -1 : 1;
    return compareIgnoringCase(a.Names[x.Id], b.Names[y.Id]);
}

// The distinct names met in the slices, and whether one is met spelt in more than one way
// (case aside): only such names can tie.
struct NameCount {
    std::uint32_t Distinct = 0;
    bool SeveralSpellings = false;
};

// Ranks the names of the slices from `next` to `end` (an index into each slice's Sorted)
// among themselves, merging the slices' sorted names.
NameCount rankNamesBetween(std::vector<SliceNames>& slices, std::vector<std::size_t> next,
                           const std::vector<std::size_t>& end) {
    NameCount count;
    std::vector<std::size_t> least; // the slices whose next name is the least of all
    const auto head = [&](std::size_t part) -> FoldedPrefix& {
        return slices[part].Sorted[next[part]];
    };
    for (;;) {
        least.clear();
        for (std::size_t part = 0; part < slices.size(); ++part) {
            if (next[part] == end[part])
                continue;
            const int order = least.empty()
                                  ? -1
                                  : compareNames(slices[part], head(part), slices[least.front()],
                                                 head(least.front()));
            if (order < 0)
                least.clear();
            if (order <= 0)
                least.push_back(part);
        }
        if (least.empty())
            return count;
        const std::string_view spelt = slices[least.front()].Names[head(least.front()).Id];
        for (const std::size_t part : least) {
            SliceNames& slice = slices[part];
            FoldedPrefix& key = head(part);
            ++next[part];
            key.Rank = count.Distinct;
            const std::uint32_t id = key.Id;
            count.SeveralSpellings =
                count.SeveralSpellings || slice.Spellings[id] != 0 || slice.Names[id] != spelt;
        }
        ++count.Distinct;
    }
}

// Ranks the names of all slices among the distinct names of all. Real trees hold tens of
// thousands of distinct names, which the slices sort on their threads, mostly by the
// prefixes alone; the sorted slices are then cut into ranges of names, each merged on a
// thread of its own.
NameCount rankSliceNames(std::vector<SliceNames>& slices) {
    std::size_t names = 0;
    for (SliceNames& slice : slices) {
        slice.Ranks.resize(slice.Names.size());
        names += slice.Names.size();
    }
    const std::size_t ranges = threadsFor(names, kParallelFiles);
    // The ranges are cut at names taken at even steps through every slice (one slice may
    // hold a part of the tree whose names are all alike), each told by its slice and place.
    std::vector<std::pair<std::size_t, std::size_t>> samples;
    for (std::size_t part = 0; part < slices.size() && ranges > 1; ++part) {
        for (std::size_t step = 0; step < kSamplesPerSlice; ++step)
            if (!slices[part].Sorted.empty())
                samples.emplace_back(part, step * slices[part].Sorted.size() / kSamplesPerSlice);
    }
    const auto sampleKey = [&](const std::pair<std::size_t, std::size_t>& sample) {
        return slices[sample.first].Sorted[sample.second];
    };
    std::sort(samples.begin(), samples.end(), [&](const auto& a, const auto& b) {
        return compareNames(slices[a.first], sampleKey(a), slices[b.first], sampleKey(b)) < 0;
    });
    // cuts[r][part]: where range r begins in the slice's Sorted.
    std::vector<std::vector<std::size_t>> cuts(ranges + 1, std::vector<std::size_t>(slices.size()));
    for (std::size_t part = 0; part < slices.size(); ++part)
        cuts[ranges][part] = slices[part].Sorted.size();
    for (std::size_t r = 1; r < ranges && !samples.empty(); ++r) {
        const auto& cut = samples[r * samples.size() / ranges];
        for (std::size_t part = 0; part < slices.size(); ++part) {
            const SliceNames& slice = slices[part];
            cuts[r][part] = static_cast<std::size_t>(
                std::lower_bound(slice.Sorted.begin(), slice.Sorted.end(), sampleKey(cut),
                                 [&](const FoldedPrefix& key, const FoldedPrefix& at) {
                                     return compareNames(slice, key, slices[cut.first], at) < 0;
                                 }) -
                slice.Sorted.begin());
        }
    }
    std::vector<NameCount> counts(ranges);
    inSlices(ranges, ranges, [&](std::size_t first, std::size_t last) {
        for (std::size_t r = first; r < last; ++r)
            counts[r] = rankNamesBetween(slices, cuts[r], cuts[r + 1]);
    });
    // Each range's ranks follow those of the ranges before.
    std::vector<std::uint32_t> before(ranges, 0);
    NameCount all;
    for (std::size_t r = 0; r < ranges; ++r) {
        before[r] = all.Distinct;
        all.Distinct += counts[r].Distinct;
        all.SeveralSpellings = all.SeveralSpellings || counts[r].SeveralSpellings;
    }
    // Each slice's ranks on a thread of its own, as each range's names go in the slices'
    // Sorted side by side, so that no two threads write near one another.
    inSlices(slices.size(), slices.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t part = first; part < last; ++part) {
            SliceNames& slice = slices[part];
            for (std::size_t r = 0; r < ranges; ++r) {
                for (std::size_t k = cuts[r][part]; k < cuts[r + 1][part]; ++k)
                    slice.Ranks[slice.Sorted[k].Id] = slice.Sorted[k].Rank + before[r];
            }
        }
    });
    return all;
}

// Entries side by side in AllFiles whose files are of one folder.
struct FolderRun {
    std::uint32_t Folder;
    std::uint32_t Begin;
    std::uint32_t End;
};

// The runs of equal values of `folderOf` ordered by value, runs of one value in their order:
// AllFiles holds the files of a folder side by side, so its runs are put in order, not each
// entry. Found on several threads.
std::vector<FolderRun> runsInFolderOrder(const FilledLater<std::uint32_t>& folderOf) {
    std::vector<FolderRun> runs =
        gatherInSlices<FolderRun>(folderOf.size(), [&folderOf](std::size_t first, std::size_t last,
                                                               std::vector<FolderRun>& out) {
            for (std::size_t begin = first; begin < last;) {
                std::size_t end = begin + 1;
                while (end < last && folderOf[end] == folderOf[begin])
                    ++end;
                out.push_back({folderOf[begin], static_cast<std::uint32_t>(begin),
                               static_cast<std::uint32_t>(end)});
                begin = end;
            }
        });
    std::stable_sort(runs.begin(), runs.end(),
                     [](const FolderRun& a, const FolderRun& b) { return a.Folder < b.Folder; });
    return runs;
}

// Hands `place(entry, position)` the position of each entry of `runs` (`count` indices into
// `keys` in all, taken in the runs' order) when ordered by its key, each below `buckets`,
// equal keys keeping their order: each thread counts the keys of a share of the runs, then
// places its entries behind those of the shares before.
template <class Place>
void countingSort(const std::vector<FolderRun>& runs, std::size_t count,
                  const FilledLater<std::uint32_t>& keys, std::size_t buckets, const Place& place) {
    std::size_t threads = threadsFor(count, kParallelFiles);
    // With about as many keys as entries, the counts cost more than the threads win.
    if (buckets > count / threads)
        threads = 1;
    // Shares of about as many entries each: share t from firstRun[t] to firstRun[t + 1].
    std::vector<std::size_t> firstRun(threads + 1, runs.size());
    std::size_t entries = 0;
    std::size_t share = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        while (share < threads && entries >= share * count / threads)
            firstRun[share++] = r;
        entries += runs[r].End - runs[r].Begin;
    }
    const auto forEachEntryOf = [&](std::size_t part, const auto& visit) {
        for (std::size_t r = firstRun[part]; r < firstRun[part + 1]; ++r) {
            for (std::uint32_t i = runs[r].Begin; i < runs[r].End; ++i)
                visit(i);
        }
    };
    std::vector<std::size_t> next(threads * buckets);
    inSlices(threads, threads, [&](std::size_t first, std::size_t last) {
        for (std::size_t part = first; part < last; ++part) {
            std::size_t* counts = next.data() + part * buckets;
            forEachEntryOf(part, [&](std::uint32_t i) { ++counts[keys[i]]; });
        }
    });
    std::size_t position = 0;
    for (std::size_t key = 0; key < buckets; ++key) {
        for (std::size_t part = 0; part < threads; ++part) {
            const std::size_t counted = next[part * buckets + key];
            next[part * buckets + key] = position;
            position += counted;
        }
    }
    inSlices(threads, threads, [&](std::size_t first, std::size_t last) {
        for (std::size_t part = first; part < last; ++part) {
            std::size_t* positions = next.data() + part * buckets;
            forEachEntryOf(part, [&](std::uint32_t i) { place(i, positions[keys[i]]++); });
        }
    });
}

// The order by size, shared by sortBySize and the faster selection of largeFiles: Size
// descending, equal sizes most recently created first.
std::pair<std::uint64_t, std::uint64_t> sizeKey(const TFileInfo& file) {
    return {~file.Size, ~file.Created};
}

} // namespace

FolderRanks::FolderRanks(const std::vector<TFileInfo*>& files) {
    // Only where the folder changes from one entry to the next: AllFiles holds the files of a
    // folder side by side, so these are few.
    dirs_ =
        gatherInSlices<const TDirInfo*>(files.size(), [&files](std::size_t first, std::size_t last,
                                                               std::vector<const TDirInfo*>& out) {
            const TDirInfo* previous = nullptr;
            for (std::size_t i = first; i < last; ++i) {
                if (files[i]->Dir != previous) {
                    previous = files[i]->Dir;
                    out.push_back(previous);
                }
            }
        });
    std::sort(dirs_.begin(), dirs_.end(), std::less<>());
    dirs_.erase(std::unique(dirs_.begin(), dirs_.end()), dirs_.end());
    byPath_ = pathRanks(dirs_, PathCase::Exact);
}

std::uint32_t FolderRanks::byFoldedPathDescending(const TDirInfo* dir) const {
    std::call_once(foldedMade_, [this] {
        const auto last = static_cast<std::uint32_t>(dirs_.size());
        for (const auto& [folder, rank] : pathRanks(dirs_, PathCase::Folded))
            byFoldedPathDescending_[folder] = last - rank;
    });
    return byFoldedPathDescending_.at(dir);
}

NameOrder inNameOrder(const std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    // Every name (a to z counting as A to Z) is ranked once among the distinct names, so the
    // order compares numbers: some trees hold a few names many times (file0.dat ...
    // file99.dat in every folder), others tens of thousands of names met once or twice. Each
    // slice numbers and sorts the names it holds, on a thread of its own, and the sorted
    // slices are then merged into ranks. The records are read here once, in AllFiles' order,
    // which is the order of memory.
    using NameIds = std::unordered_map<std::string_view, std::uint32_t, FoldedHash, FoldedEqual>;
    const std::size_t count = files.size();
    const std::size_t threads = threadsFor(count, kParallelFiles);
    FilledLater<std::uint32_t> nameOf(count); // the slice's number, then the rank
    FilledLater<std::uint32_t> folderOf(count);
    FilledLater<std::uint8_t> markedOf(count);
    std::vector<SliceNames> slices(threads);
    inSlices(count, threads, [&](std::size_t part, std::size_t first, std::size_t last) {
        NameIds ids;
        SliceNames& slice = slices[part];
        FolderCursor folder(folders);
        for (std::size_t i = first; i < last; ++i) {
            const TFileInfo& file = *files[i];
            const std::string_view name = file.Name.view();
            const auto id = static_cast<std::uint32_t>(slice.Names.size());
            const auto [at, added] = ids.try_emplace(name, id);
            if (added) {
                slice.Names.push_back(name);
                slice.Spellings.push_back(0);
                slice.Sorted.push_back(foldedPrefix(name, id));
            } else if (at->first != name) {
                slice.Spellings[at->second] = 1;
            }
            nameOf[i] = at->second;
            folderOf[i] = folder.byPath(file.Dir);
            markedOf[i] = file.Dir->Marked ? 1 : 0;
        }
        std::sort(slice.Sorted.begin(), slice.Sorted.end(),
                  [&slice](const FoldedPrefix& a, const FoldedPrefix& b) {
                      return compareNames(slice, a, slice, b) < 0;
                  });
    });
    const NameCount names = rankSliceNames(slices);
    inSlices(count, threads, [&](std::size_t part, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            nameOf[i] = slices[part].Ranks[nameOf[i]];
    });

    // By folder, then by name keeping the folders' order within each name.
    NameOrder result;
    result.Files.resize(count);
    result.Names.resize(count);
    result.Marked.resize(count);
    // The folder of each place, for the ties below, only when there can be any.
    FilledLater<std::uint32_t> folderAt(names.SeveralSpellings ? count : 0);
    countingSort(runsInFolderOrder(folderOf), count, nameOf, names.Distinct,
                 [&](std::uint32_t i, std::size_t position) {
                     result.Files[position] = files[i];
                     result.Names[position] = nameOf[i];
                     result.Marked[position] = markedOf[i];
                     if (names.SeveralSpellings)
                         folderAt[position] = folderOf[i];
                 });
    if (!names.SeveralSpellings)
        return result;
    // Two names of one folder equal but for case tie on both keys; their bytes decide. Each
    // entry of `ties` ties with the one after it; neighbouring entries make one run.
    const std::vector<std::size_t> ties = gatherInSlices<std::size_t>(
        count, [&](std::size_t first, std::size_t last, std::vector<std::size_t>& out) {
            for (std::size_t k = first; k < last && k + 1 < count; ++k) {
                if (result.Names[k] == result.Names[k + 1] && folderAt[k] == folderAt[k + 1])
                    out.push_back(k);
            }
        });
    for (std::size_t t = 0; t < ties.size();) {
        const std::size_t begin = ties[t];
        std::size_t end = begin + 2;
        while (++t < ties.size() && ties[t] == end - 1)
            ++end;
        // One folder: the marks and the name ranks of the run are all the same.
        std::sort(result.Files.begin() + static_cast<std::ptrdiff_t>(begin),
                  result.Files.begin() + static_cast<std::ptrdiff_t>(end), nameBefore);
    }
    return result;
}

OldestFiles oldestMarkedFiles(const std::vector<TFileInfo*>& files, const FolderRanks& folders,
                              std::size_t count) {
    const auto accessKey = [](const TFileInfo& file) {
        return std::pair{file.LastAccess, std::uint64_t{0}};
    };
    std::vector<KeyedFile> marked = keyedFirstFiles(
        files, folders, [](const TFileInfo& file) { return file.Dir->Marked; }, accessKey, count);
    OldestFiles oldest;
    if (marked.size() < count) {
        const std::vector<KeyedFile> unmarked = keyedFiles(
            files, folders, [](const TFileInfo& file) { return !file.Dir->Marked; }, accessKey);
        if (!unmarked.empty()) {
            const KeyedFile& last =
                *std::max_element(unmarked.begin(), unmarked.end(), keyedBefore);
            oldest.EndsUnmarked =
                marked.empty() ||
                keyedBefore(*std::max_element(marked.begin(), marked.end(), keyedBefore), last);
        }
    }
    oldest.Files = firstInOrder(std::move(marked), count);
    return oldest;
}

std::vector<TFileInfo*> largeFiles(const std::vector<TFileInfo*>& files, const FolderRanks& folders,
                                   std::uint64_t minimum) {
    return firstInOrder(keyedFiles(
                            files, folders,
                            [minimum](const TFileInfo& file) { return file.Size >= minimum; },
                            sizeKey),
                        files.size());
}

void sortBySize(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    sortByKey<TripleKey>(files, [&folders](const TFileInfo& file) {
        const auto [size, created] = sizeKey(file);
        return TripleKey{size, created, folders.byPath(file.Dir)};
    });
}

void sortByDirectory(std::vector<TFileInfo*>& files, const FolderRanks& folders) {
    sortByKey<std::uint32_t>(files, [&folders](const TFileInfo& file) {
        return folders.byFoldedPathDescending(file.Dir);
    });
}

} // namespace vorsetta
