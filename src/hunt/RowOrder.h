#pragma once

namespace vorsetta {

class ReportList;

// Sorts the rows by the file name in the user's collating order (case counts; names the
// locale holds equal by their bytes), as a list sorted by caption shows them; files of one
// name by their folder's path.
void sortRowsByName(ReportList& list);

} // namespace vorsetta
