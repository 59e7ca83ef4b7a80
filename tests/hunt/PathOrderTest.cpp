#include "hunt/PathOrder.h"
#include "model/SpaceModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorsetta {
namespace {

// Names that begin one another with bytes on both sides of "/" (" ", "-" and "." sort below
// it, letters above), names that differ in case alone, and roots that lie inside one
// another: the order must be that of the whole paths' bytes, as if they had been made.
TEST(PathOrder, RanksFoldersAsTheirWholePathsCompare) {
    SpaceModel model;
    std::vector<const TDirInfo*> all;
    const auto add = [&](TDirInfo* parent, std::string_view name) {
        TDirInfo* node = model.addNode(parent, std::make_unique<TDirInfo>(), name);
        all.push_back(node);
        return node;
    };
    TDirInfo* slash = add(nullptr, "/");
    TDirInfo* home = add(nullptr, "/home");
    add(nullptr, "/a-b");
    for (TDirInfo* root : {slash, home}) {
        for (const char* name :
             {"a", "a b", "a-b", "a.b", "A", "B", "b", "ab", "home", "\xc3\xa9"}) {
            TDirInfo* folder = add(root, name);
            for (const char* below : {"x", "X", "-", "z"})
                add(add(folder, below), "deep");
        }
    }
    const auto folded = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return text;
    };
    for (const PathCase order : {PathCase::Exact, PathCase::Folded}) {
        const auto before = [&](const TDirInfo* a, const TDirInfo* b) {
            const std::string x = a->Path();
            const std::string y = b->Path();
            if (order == PathCase::Folded && folded(x) != folded(y))
                return folded(x) < folded(y);
            return x < y;
        };
        // Repeats count once, and folders not asked for take no place.
        std::vector<const TDirInfo*> asked(all.begin() + 1, all.end());
        asked.push_back(asked.back());
        const auto ranks = pathRanks(asked, order);
        ASSERT_EQ(ranks.size(), all.size() - 1);
        std::vector<const TDirInfo*> ranked(ranks.size());
        for (const auto& [dir, rank] : ranks)
            ranked.at(rank) = dir;
        // "/home" and the folder "home" below "/" have one path, so either may come first.
        for (std::size_t i = 1; i < ranked.size(); ++i)
            EXPECT_FALSE(before(ranked[i], ranked[i - 1]))
                << ranked[i - 1]->Path() << " before " << ranked[i]->Path();
    }
}

} // namespace
} // namespace vorsetta
