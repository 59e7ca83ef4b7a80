#include "hunt/AllFilesOrder.h"

#include "model/SpaceModel.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vorsetta {
namespace {

// Enough files that the selections work on a sample and on several threads, with keys that
// tie all the time: three access dates, four sizes, two creation dates, names of one long
// prefix and names equal but for case in one folder, folders whose paths differ in case
// alone or begin one another, and unmarked folders among them.
struct TieHeavyModel {
    SpaceModel model;
    std::vector<TFileInfo*> files;
    std::unordered_map<const TDirInfo*, std::string> paths;

    TieHeavyModel() {
        TDirInfo* root = model.addNode(nullptr, std::make_unique<TDirInfo>(), "/r");
        TDirInfo* a = model.addNode(root, std::make_unique<TDirInfo>(), "a");
        std::vector<TDirInfo*> dirs = {root, a};
        for (const char* name : {"Dir", "dir", "a-b", "B", "unmarked", "U2"})
            dirs.push_back(model.addNode(root, std::make_unique<TDirInfo>(), name));
        dirs.push_back(model.addNode(a, std::make_unique<TDirInfo>(), "c"));
        for (TDirInfo* dir : dirs)
            dir->Marked = dir->Name.view() != "unmarked" && dir->Name.view() != "U2";
        std::mt19937 random(19);
        for (TDirInfo* dir : dirs) {
            for (int i = 0; i < 5000; ++i) {
                const std::string name = i < 3 ? std::array{"Same.TXT", "same.txt", "SAME.txt"}[i]
                                         : i % 3 == 0 ? "verylongprefix_" + std::to_string(i)
                                                      : "f" + std::to_string(i) + ".dat";
                TFileInfo* file = model.addFile(dir, name);
                file->LastAccess = std::array<FileTime, 3>{0, 5, 7}[random() % 3];
                file->Size = std::array<std::uint64_t, 4>{0, 511999, 512000, 600000}[random() % 4];
                file->Created = 1 + random() % 2;
            }
        }
        files = model.AllFiles;
        std::shuffle(files.begin(), files.end(), random);
        for (TDirInfo* dir : dirs)
            paths[dir] = dir->Path();
    }

    const std::string& path(const TFileInfo* file) const { return paths.at(file->Dir); }

    // The files by `key` and then by folder path and name as bytes, with a plain sort.
    template <class Key>
    std::vector<TFileInfo*> sorted(const Key& key, bool (*keep)(const TFileInfo*)) const {
        std::vector<TFileInfo*> kept;
        std::copy_if(files.begin(), files.end(), std::back_inserter(kept), keep);
        std::sort(kept.begin(), kept.end(), [&](const TFileInfo* x, const TFileInfo* y) {
            return std::tuple(key(x), std::string_view(path(x)), x->Name.view()) <
                   std::tuple(key(y), std::string_view(path(y)), y->Name.view());
        });
        return kept;
    }
};

bool anyFile(const TFileInfo*) {
    return true;
}

bool markedFile(const TFileInfo* file) {
    return file->Dir->Marked;
}

TEST(AllFilesOrder, OldestAreTheFirstMarkedFilesOfAFullAccessSort) {
    TieHeavyModel m;
    const std::vector<TFileInfo*> before = m.files;
    const FolderRanks ranks(m.files);
    const auto access = [](const TFileInfo* file) { return file->LastAccess; };
    const std::vector<TFileInfo*> expected = m.sorted(access, markedFile);
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{1751}, std::size_t{20000}, expected.size()}) {
        const OldestFiles oldest = oldestMarkedFiles(m.files, ranks, count);
        EXPECT_EQ(oldest.Files,
                  std::vector<TFileInfo*>(expected.begin(),
                                          expected.begin() + static_cast<std::ptrdiff_t>(count)))
            << count;
        EXPECT_FALSE(oldest.EndsUnmarked) << count;
    }
    EXPECT_EQ(m.files, before);

    // More asked for than there are: all marked ones, and whether the last of all files in
    // that order is unmarked.
    for (const FileTime newestUnmarked : {FileTime{9}, FileTime{6}}) {
        for (TFileInfo* file : m.files) {
            if (!file->Dir->Marked && file->LastAccess > 5)
                file->LastAccess = newestUnmarked;
        }
        const std::vector<TFileInfo*> all = m.sorted(access, anyFile);
        const OldestFiles oldest = oldestMarkedFiles(m.files, ranks, m.files.size());
        EXPECT_EQ(oldest.Files, m.sorted(access, markedFile));
        EXPECT_EQ(oldest.EndsUnmarked, !all.back()->Dir->Marked) << newestUnmarked;
        EXPECT_EQ(oldest.EndsUnmarked, newestUnmarked == 9);
    }
}

TEST(AllFilesOrder, LargeFilesAreThoseOfAFullSizeSort) {
    TieHeavyModel m;
    const std::vector<TFileInfo*> large = largeFiles(m.files, FolderRanks(m.files), 512000);
    const std::vector<TFileInfo*> sorted = m.sorted(
        [](const TFileInfo* file) { return std::pair(~file->Size, ~file->Created); }, anyFile);
    const auto end = std::find_if(sorted.begin(), sorted.end(),
                                  [](const TFileInfo* file) { return file->Size < 512000; });
    EXPECT_EQ(large, std::vector<TFileInfo*>(sorted.begin(), end));
}

namespace {

// inNameOrder of `files` against a plain sort by folded name, folder path and name.
void expectFullFoldedNameSort(const std::vector<TFileInfo*>& files,
                              const std::unordered_map<const TDirInfo*, std::string>& paths) {
    const NameOrder order = inNameOrder(files, FolderRanks(files));
    std::vector<TFileInfo*> expected = files;
    const auto path = [&paths](const TFileInfo* file) {
        return std::string_view(paths.at(file->Dir));
    };
    std::sort(expected.begin(), expected.end(), [&](const TFileInfo* x, const TFileInfo* y) {
        const int folded = compareIgnoringCase(x->Name.view(), y->Name.view());
        if (folded != 0)
            return folded < 0;
        return std::tuple(path(x), x->Name.view()) < std::tuple(path(y), y->Name.view());
    });
    ASSERT_EQ(std::vector<TFileInfo*>(order.Files.begin(), order.Files.end()), expected);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(order.Marked[k] != 0, expected[k]->Dir->Marked);
        if (k + 1 < expected.size()) {
            ASSERT_EQ(order.Names[k] == order.Names[k + 1],
                      equalsIgnoringCase(expected[k]->Name.view(), expected[k + 1]->Name.view()))
                << k;
        }
    }
}

} // namespace

TEST(AllFilesOrder, NameOrderIsAFullFoldedNameSort) {
    TieHeavyModel m;
    expectFullFoldedNameSort(m.files, m.paths);
}

// Real trees: nearly every name distinct, so many that the names of the slices are merged
// in ranges, the rest met again in other folders and slices spelt in other ways; names
// told apart past their sixteenth byte, by the bytes between Z and a (which fold below the
// letters), or by bytes above 127 (which do not fold).
TEST(AllFilesOrder, NameOrderOfManyDistinctNamesIsAFullFoldedNameSort) {
    SpaceModel model;
    std::unordered_map<const TDirInfo*, std::string> paths;
    TDirInfo* root = model.addNode(nullptr, std::make_unique<TDirInfo>(), "/r");
    const std::array<std::string, 8> stems = {
        "a_b", "A[b", "a`b", "aZb", "caf\xc3\xa9", "CAF\xc3\x89", "lat\xff", "sixteen_bytes_ab"};
    std::mt19937 random(7);
    for (int d = 0; d < 40; ++d) {
        TDirInfo* dir = model.addNode(root, std::make_unique<TDirInfo>(), "d" + std::to_string(d));
        dir->Marked = d % 7 != 3;
        paths[dir] = dir->Path();
        std::set<std::string> names;
        for (int i = 0; i < 3000; ++i) {
            std::string name = stems[random() % stems.size()] + std::to_string(random() % 200000);
            for (char& ch : name)
                ch = random() % 2 != 0 ? upperAscii(ch) : ch;
            if (names.insert(name).second)
                model.addFile(dir, name);
        }
    }
    std::vector<TFileInfo*> files = model.AllFiles;
    std::shuffle(files.begin(), files.end(), random);
    expectFullFoldedNameSort(files, paths);
}

} // namespace
} // namespace vorsetta
