#pragma once

namespace vorsetta {

class FolderRanks;
class ReportList;

// Sorts the rows by the file name in the user's collating order (case counts; names the
// locale holds equal by their bytes), as a list sorted by caption shows them; files of one
// name by their folder's path (as bytes). `folders` must rank the folder of every row.
void sortRowsByName(ReportList& list, const FolderRanks& folders);

} // namespace vorsetta
