#include "workspace/FileRowSort.h"

#include "model/Slices.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/TextCollation.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorsetta {

namespace {

// Rows from which making the collation keys is shared out among threads.
constexpr std::size_t kParallelRows = 50000;

// True when the collating order is the plain byte order, so no keys are needed.
bool bytewiseCollation() {
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// The order of the rows by one key per row, in list order (see ReportList::reorder):
// ascending for direction +1, descending for -1; rows with equal keys keep their order. The
// keys lie side by side, so comparing them does not chase every row's file record; they go
// before the rows move, so that a big list never holds both at once.
template <typename Key>
std::vector<std::uint32_t> orderByKeys(std::int32_t direction, std::vector<Key> keys) {
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0U);
    parallelStableSort(order, kParallelRows, [&keys, direction](std::uint32_t a, std::uint32_t b) {
        return direction > 0 ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return order;
}

template <typename KeyOf> auto keysOf(const ReportList& list, const KeyOf& keyOf) {
    std::vector<std::decay_t<decltype(keyOf(*list.begin()))>> keys;
    keys.reserve(list.size());
    for (const ReportList::Row& row : list)
        keys.push_back(keyOf(row));
    return keys;
}

} // namespace

std::vector<std::uint32_t> textRanks(const ReportList& list, const RowCaption& textOf) {
    // The distinct texts first, each kept once: a list of a million rows holds far fewer
    // names and folders than rows.
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<const std::string*> texts;
    std::vector<std::uint32_t> ranks;
    ranks.reserve(list.size());
    for (const ReportList::Row& row : list) {
        const auto [at, added] =
            ids.try_emplace(textOf(row), static_cast<std::uint32_t>(texts.size()));
        if (added)
            texts.push_back(&at->first);
        ranks.push_back(at->second);
    }
    std::vector<std::uint32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0U);
    if (!bytewiseCollation()) {
        std::vector<std::string> keys(texts.size());
        inSlices(texts.size(), threadsFor(texts.size(), kParallelRows),
                 [&](std::size_t first, std::size_t last) {
                     for (std::size_t i = first; i < last; ++i)
                         keys[i] = collationKey(*texts[i]);
                 });
        std::sort(byText.begin(), byText.end(),
                  [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    } else {
        std::sort(byText.begin(), byText.end(),
                  [&texts](std::uint32_t a, std::uint32_t b) { return *texts[a] < *texts[b]; });
    }
    std::vector<std::uint32_t> rankOfId(texts.size());
    for (std::size_t k = 0; k < byText.size(); ++k)
        rankOfId[byText[k]] = static_cast<std::uint32_t>(k);
    for (std::uint32_t& rank : ranks)
        rank = rankOfId[rank];
    return ranks;
}

void sortRowsByKeys(ReportList& list, std::vector<std::uint64_t> keys) {
    list.reorder(orderByKeys(1, std::move(keys)));
}

std::vector<std::uint32_t> fileRowOrder(const ReportList& list, std::int32_t column,
                                        std::int32_t direction, const RowCaption& caption) {
    const auto byValue = [&list, direction](auto valueOf) {
        return orderByKeys(direction, keysOf(list, [valueOf](const ReportList::Row& row) {
                               return valueOf(*row.File);
                           }));
    };
    switch (column) {
    case 0:
        return orderByKeys(direction, textRanks(list, caption));
    case 1:
        return byValue([](const TFileInfo& file) { return file.Size; });
    case 2:
        return byValue([](const TFileInfo& file) { return file.Created; });
    case 3:
        return byValue([](const TFileInfo& file) { return file.LastWrite; });
    case 4:
        return byValue([](const TFileInfo& file) { return file.LastAccess; });
    case 5:
        return orderByKeys(direction, textRanks(list, [](const ReportList::Row& row) {
                               return row.File->Dir->Path();
                           }));
    default: {
        std::vector<std::uint32_t> order(list.size());
        std::iota(order.begin(), order.end(), 0U);
        return order;
    }
    }
}

void sortFileRows(ReportList& list, std::int32_t column, std::int32_t direction,
                  const RowCaption& caption) {
    list.reorder(fileRowOrder(list, column, direction, caption));
}

void turnSortState(Workspace& workspace, std::int32_t column) {
    if (column == workspace.FSortColumn)
        workspace.FSortDirection = -workspace.FSortDirection;
    else
        workspace.FSortColumn = column;
}

} // namespace vorsetta
