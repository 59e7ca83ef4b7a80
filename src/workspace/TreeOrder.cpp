#include "workspace/TreeOrder.h"

#include "model/Slices.h"
#include "model/SpaceModel.h"
#include "model/TDirInfo.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace vorsetta {

namespace {

// Levels from which the keys are sorted on several threads.
constexpr std::size_t kParallelSort = 20000;

// Puts the entries [first, last) in the order of `column` and numbers their rows. Each
// node's figure is read once into `keys`, next to its place, so that a level of a million
// nodes sorts without a million scattered reads per pass.
void sortLevel(std::vector<TreeOrder::Entry>& entries, std::size_t first, std::size_t last,
               TreeColumn column, bool descending,
               std::vector<std::pair<std::uint64_t, std::size_t>>& keys,
               std::vector<TreeOrder::Entry>& sorted) {
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(last);
    if (column == TreeColumn::Name) {
        if (descending)
            std::reverse(begin, end);
    } else if (last - first > 1) {
        keys.clear();
        for (std::size_t i = first; i < last; ++i) {
            const std::uint64_t figure = treeFigure(*entries[i].Dir, column);
            // Largest first is smallest first of the complement; the place breaks ties, so
            // that nodes of equal figures keep the model's order.
            keys.emplace_back(descending ? ~figure : figure, i);
        }
        parallelStableSort(keys, kParallelSort, std::less<>());
        sorted.clear();
        for (const auto& key : keys)
            sorted.push_back(entries[key.second]);
        std::copy(sorted.begin(), sorted.end(), begin);
    }
    for (std::size_t i = first; i < last; ++i)
        entries[i].Row = static_cast<std::int32_t>(i - first);
}

} // namespace

void TreeOrder::build(const SpaceModel& model, TreeColumn column, bool descending) {
    entries_.clear();
    entries_.reserve(model.directoryCount() + model.Roots.size());
    for (const auto& root : model.Roots)
        entries_.push_back({root.get(), -1});
    rootCount_ = static_cast<std::int32_t>(entries_.size());
    std::vector<std::pair<std::uint64_t, std::size_t>> keys;
    std::vector<Entry> sorted;
    sortLevel(entries_, 0, entries_.size(), column, descending, keys, sorted);
    // Level by level: the children of entry i are appended after everything laid out so far.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const TDirInfo& dir = *entries_[i].Dir;
        entries_[i].Markable = !dir.IsArchive;
        const std::size_t first = entries_.size();
        for (const auto& child : dir.Children)
            entries_.push_back({child.get(), static_cast<std::int32_t>(i)});
        entries_[i].FirstChild = static_cast<std::int32_t>(first);
        entries_[i].ChildCount = static_cast<std::int32_t>(dir.Children.size());
        sortLevel(entries_, first, entries_.size(), column, descending, keys, sorted);
    }
}

void TreeOrder::clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    rootCount_ = 0;
}

std::int32_t TreeOrder::child(std::int32_t parent, std::int32_t row) const {
    const std::int32_t first = parent < 0 ? 0 : at(parent).FirstChild;
    const std::int32_t count = parent < 0 ? rootCount_ : at(parent).ChildCount;
    return row >= 0 && row < count ? first + row : -1;
}

std::int32_t TreeOrder::find(const TDirInfo* node) const {
    if (node == nullptr)
        return -1;
    std::vector<const TDirInfo*> path;
    for (const TDirInfo* at = node; at != nullptr; at = at->Parent)
        path.push_back(at);
    std::int32_t entry = -1;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const std::int32_t first = entry < 0 ? 0 : at(entry).FirstChild;
        const std::int32_t count = entry < 0 ? rootCount_ : at(entry).ChildCount;
        std::int32_t found = -1;
        for (std::int32_t i = first; i < first + count; ++i) {
            if (entries_[static_cast<std::size_t>(i)].Dir == *it) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return -1;
        entry = found;
    }
    return entry;
}

} // namespace vorsetta
