#include "workspace/FileRowSort.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/TextCollation.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

namespace vorsetta {

namespace {

// Rows from which making the collation keys is shared out among threads.
constexpr std::size_t kParallelRows = 50000;

template <typename Value> int sign(Value a, Value b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// True when the collating order is the plain byte order, so no keys are needed.
bool bytewiseCollation() {
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// Calls `work(first, last)` over [0, count) in slices, on several threads for large counts.
template <typename Work> void inSlices(std::size_t count, const Work& work) {
    const std::size_t threads =
        count < kParallelRows ? 1
                              : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    if (threads == 1) {
        work(0, count);
        return;
    }
    std::vector<std::jthread> pool;
    const std::size_t slice = (count + threads - 1) / threads;
    for (std::size_t first = 0; first < count; first += slice)
        pool.emplace_back(
            [&work, first, last = std::min(count, first + slice)] { work(first, last); });
}

void sortByText(ReportList& list, std::int32_t direction,
                const std::function<std::string(const ReportList::Row&)>& textOf) {
    const std::vector<ReportList::Row> rows(list.begin(), list.end());
    std::vector<std::string> keys(rows.size());
    const bool bytewise = bytewiseCollation();
    inSlices(rows.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            std::string text = textOf(rows[i]);
            keys[i] = bytewise ? std::move(text) : collationKey(text);
        }
    });
    std::vector<std::uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return direction > 0 ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    // Rebuilt in the new order, marks and group numbers kept.
    list.clear();
    list.reserve(rows.size());
    for (const std::uint32_t i : order) {
        list.add(rows[i].File, rows[i].GroupNumber);
        if (rows[i].Marked)
            list.setMarked(list.size() - 1, true);
    }
}

} // namespace

void sortFileRows(ReportList& list, std::int32_t column, std::int32_t direction,
                  const RowCaption& caption) {
    const auto byValue = [&list, direction](auto valueOf) {
        list.sort([direction, valueOf](const ReportList::Row& a, const ReportList::Row& b) {
            return sign(valueOf(*a.File), valueOf(*b.File)) * direction < 0;
        });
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
        sortByText(list, direction, [](const ReportList::Row& row) { return row.File->Dir->Path; });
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
