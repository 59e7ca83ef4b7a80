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

// Sorts the rows by one key per row, made once (on several threads for large lists):
// ascending for direction +1, descending for -1; rows with equal keys keep their order.
// The keys lie side by side, so comparing them does not chase every row's file record.
template <typename KeyOf>
void sortByKeys(ReportList& list, std::int32_t direction, const KeyOf& keyOf) {
    const std::vector<ReportList::Row> rows(list.begin(), list.end());
    using Key = std::decay_t<decltype(keyOf(rows.front()))>;
    std::vector<Key> keys(rows.size());
    inSlices(rows.size(), threadsFor(rows.size(), kParallelRows),
             [&](std::size_t first, std::size_t last) {
                 for (std::size_t i = first; i < last; ++i)
                     keys[i] = keyOf(rows[i]);
             });
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    parallelStableSort(order, kParallelRows, [&keys, direction](std::size_t a, std::size_t b) {
        return direction > 0 ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    list.reorder(order);
}

// Sorts by a text of each row in the collating order (see collationKey).
void sortByText(ReportList& list, std::int32_t direction, const RowCaption& textOf) {
    const bool bytewise = bytewiseCollation();
    sortByKeys(list, direction, [&](const ReportList::Row& row) {
        std::string text = textOf(row);
        return bytewise ? text : collationKey(text);
    });
}

} // namespace

void sortFileRows(ReportList& list, std::int32_t column, std::int32_t direction,
                  const RowCaption& caption) {
    const auto byValue = [&list, direction](auto valueOf) {
        sortByKeys(list, direction,
                   [valueOf](const ReportList::Row& row) { return valueOf(*row.File); });
    };
    switch (column) {
    case 0:
        sortByText(list, direction, caption);
        break;
    case 1:
        byValue([](const TFileInfo& file) { return file.Size; });
        break;
    case 2:
        byValue([](const TFileInfo& file) { return file.Created; });
        break;
    case 3:
        byValue([](const TFileInfo& file) { return file.LastWrite; });
        break;
    case 4:
        byValue([](const TFileInfo& file) { return file.LastAccess; });
        break;
    case 5:
        sortByText(list, direction,
                   [](const ReportList::Row& row) { return row.File->Dir->Path(); });
        break;
    default:
        break;
    }
}

void sortOnColumnClick(Workspace& workspace, ReportList& list, std::int32_t column,
                       const RowCaption& caption) {
    if (column == workspace.FSortColumn)
        workspace.FSortDirection = -workspace.FSortDirection;
    else
        workspace.FSortColumn = column;
    sortFileRows(list, workspace.FSortColumn, workspace.FSortDirection, caption);
}

} // namespace vorsetta
