#include "hunt/PathOrder.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <unordered_set>

namespace vorsetta {

namespace {

// How two whole paths compare in `order`: below 0, 0 or above 0.
int comparePaths(const std::string& a, const std::string& b, PathCase order) {
    if (order == PathCase::Folded) {
        if (const int folded = compareIgnoringCase(a, b); folded != 0)
            return folded;
    }
    return a.compare(b);
}

// One place in the order below a folder: a child itself (its path ends with its name), or
// everything below that child (the paths that go on with "/" after its name). The paths of
// one entry all share their bytes up to there, so entries compare as wholes, even when one
// name begins another ("a-b" comes between "a" and "a/c").
struct Entry {
    const TDirInfo* Node;
    bool Below;
};

// Compares two entries of one folder by the first byte at which their paths differ; 0 when
// they stand for the same place (the same name, or in folded order names equal but for case).
int compareEntries(const Entry& a, const Entry& b, PathCase order) {
    const std::string_view x = a.Node->Name.view();
    const std::string_view y = b.Node->Name.view();
    const std::size_t common = std::min(x.size(), y.size());
    const auto byte = [order](char c) {
        return static_cast<int>(
            static_cast<unsigned char>(order == PathCase::Folded ? lowerAscii(c) : c));
    };
    for (std::size_t i = 0; i < common; ++i) {
        if (byte(x[i]) != byte(y[i]))
            return byte(x[i]) < byte(y[i]) ? -1 : 1;
    }
    // Past the shorter name a path ends (-1), goes on with "/" or with the longer name.
    const auto next = [&](const Entry& e, std::string_view name) {
        return name.size() > common ? byte(name[common]) : (e.Below ? int{'/'} : -1);
    };
    const int p = next(a, x);
    const int q = next(b, y);
    return p == q ? 0 : (p < q ? -1 : 1);
}

// Every node of the tree of `root`, in `order` of their paths.
std::vector<const TDirInfo*> treeInPathOrder(const TDirInfo* root, PathCase order) {
    std::vector<const TDirInfo*> result;
    // Groups of nodes that stand for one place, kept side by side in `pool`; the stack holds
    // what is still to be put out, the next place on top.
    struct Item {
        std::size_t Begin;
        std::size_t End;
        bool Below;
    };
    std::vector<const TDirInfo*> pool{root};
    std::vector<Item> stack{{0, 1, true}, {0, 1, false}};
    std::vector<Entry> entries;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (!item.Below) {
            // Folders whose paths differ in case alone, in the order of their exact paths.
            const std::size_t first = result.size();
            result.insert(result.end(), pool.begin() + static_cast<std::ptrdiff_t>(item.Begin),
                          pool.begin() + static_cast<std::ptrdiff_t>(item.End));
            if (item.End - item.Begin > 1)
                std::sort(
                    result.begin() + static_cast<std::ptrdiff_t>(first), result.end(),
                    [](const TDirInfo* a, const TDirInfo* b) { return a->Path() < b->Path(); });
            continue;
        }
        entries.clear();
        for (std::size_t i = item.Begin; i < item.End; ++i) {
            for (const auto& child : pool[i]->Children) {
                entries.push_back({child.get(), false});
                entries.push_back({child.get(), true});
            }
        }
        std::sort(entries.begin(), entries.end(), [order](const Entry& a, const Entry& b) {
            return compareEntries(a, b, order) < 0;
        });
        // Each run of entries for one place becomes one group; pushed last to first, so that
        // the first place comes off the stack first.
        std::vector<Item> places;
        for (std::size_t i = 0; i < entries.size();) {
            std::size_t j = i + 1;
            while (j < entries.size() && compareEntries(entries[i], entries[j], order) == 0)
                ++j;
            const std::size_t begin = pool.size();
            for (std::size_t k = i; k < j; ++k)
                pool.push_back(entries[k].Node);
            places.push_back({begin, pool.size(), entries[i].Below});
            i = j;
        }
        stack.insert(stack.end(), places.rbegin(), places.rend());
    }
    return result;
}

} // namespace

std::unordered_map<const TDirInfo*, std::uint32_t>
pathRanks(const std::vector<const TDirInfo*>& dirs, PathCase order) {
    const std::unordered_set<const TDirInfo*> wanted(dirs.begin(), dirs.end());
    // The roots of the trees that hold them, each found once.
    std::vector<const TDirInfo*> roots;
    std::unordered_set<const TDirInfo*> seen;
    for (const TDirInfo* dir : dirs) {
        for (const TDirInfo* node = dir; seen.insert(node).second; node = node->Parent) {
            if (node->Parent == nullptr) {
                roots.push_back(node);
                break;
            }
        }
    }
    // Each tree in order by its names, then the trees merged: roots may lie inside one
    // another ("/" and "/home"), so their paths interleave.
    std::vector<const TDirInfo*> ordered;
    for (const TDirInfo* root : roots) {
        const auto middle = static_cast<std::ptrdiff_t>(ordered.size());
        for (const TDirInfo* node : treeInPathOrder(root, order))
            if (wanted.contains(node))
                ordered.push_back(node);
        std::inplace_merge(ordered.begin(), ordered.begin() + middle, ordered.end(),
                           [order](const TDirInfo* a, const TDirInfo* b) {
                               return comparePaths(a->Path(), b->Path(), order) < 0;
                           });
    }
    std::unordered_map<const TDirInfo*, std::uint32_t> ranks;
    ranks.reserve(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i)
        ranks.emplace(ordered[i], static_cast<std::uint32_t>(i));
    return ranks;
}

} // namespace vorsetta
