#pragma once

#include "workspace/ReportList.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vorsetta {

class Workspace;

// The caption of a row as the list shows it (see rowCaption).
using RowCaption = std::function<std::string(const ReportList::Row&)>;

// Sorts the rows of a report list by `column` in `direction` (+1 ascending, -1 descending):
// 0 the captions and 5 the directory paths in the user's collating order (case-sensitive),
// 1 the sizes, 2 to 4 the creation, last-update and last-access times; any other column
// leaves the order as it is. Rows that compare equal keep their order. Captions and paths
// are turned into collation keys once per row, so a million rows sort in about a second.
void sortFileRows(ReportList& list, std::int32_t column, std::int32_t direction,
                  const RowCaption& caption);

// A click on the heading of `column` of any report list: the same column as the last click
// (in whatever list) turns the direction round, another column keeps it; then `list` is
// sorted. The sort state is the workspace's, shared by all the lists.
void sortOnColumnClick(Workspace& workspace, ReportList& list, std::int32_t column,
                       const RowCaption& caption);

} // namespace vorsetta
