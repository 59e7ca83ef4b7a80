#pragma once

#include "workspace/ReportList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorsetta {

class Workspace;

// The caption of a row as the list shows it (see rowCaption).
using RowCaption = std::function<std::string(const ReportList::Row&)>;

// The rank of every row's text in the user's collating order (case-sensitive, see
// compareText) among the distinct texts of the list, row by row in list order: equal texts
// have equal ranks. Each distinct text is turned into a collation key once, so ranking a
// million rows costs a few bytes per row beside the distinct texts.
[[nodiscard]] std::vector<std::uint32_t> textRanks(const ReportList& list,
                                                   const RowCaption& textOf);

// Sorts the rows by one key per row (row by row in list order), ascending; rows with equal
// keys keep their order.
void sortRowsByKeys(ReportList& list, std::vector<std::uint64_t> keys);

// The order in which sortFileRows puts the rows (see ReportList::reorder). It only reads
// the list and its files, so it may be worked out beside a thread that shows them.
[[nodiscard]] std::vector<std::uint32_t> fileRowOrder(const ReportList& list, std::int32_t column,
                                                      std::int32_t direction,
                                                      const RowCaption& caption);

// Sorts the rows of a report list by `column` in `direction` (+1 ascending, -1 descending):
// 0 the captions and 5 the directory paths in the user's collating order (case-sensitive),
// 1 the sizes, 2 to 4 the creation, last-update and last-access times; any other column
// leaves the order as it is. Rows that compare equal keep their order. Captions and paths
// are ranked first (see textRanks).
void sortFileRows(ReportList& list, std::int32_t column, std::int32_t direction,
                  const RowCaption& caption);

// The sort state after a click on the heading of `column` of any report list: the same
// column as the last click (in whatever list) turns the direction round, another column
// keeps it. The state is the workspace's, shared by all the lists.
void turnSortState(Workspace& workspace, std::int32_t column);

} // namespace vorsetta
