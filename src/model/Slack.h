#pragma once

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "model/TScanTotals.h"

namespace vorsetta {

// Counts a file that has just been recorded in `dir` (its Dir): its size, count and access
// date go into the directory's totals, and (unless the volume is compressed or remote) its
// slack into dir.Waste at the real and the six hypothetical cluster sizes.
void addFileToTotals(TDirInfo& dir, const TFileInfo& file);

// Counts a further name of a file whose bytes the scan has already counted at an earlier name
// (a hard link): the name goes into dir.FileCount and its access date into dir.LastAccess, but
// neither its bytes nor its slack, which the disk holds only once. The record's Waste() still
// tells the file's own slack.
void addFurtherNameToTotals(TDirInfo& dir, const TFileInfo& file);

// Folds the totals of a finished subdirectory into its parent `dir`. The subdirectory
// itself occupies one whole cluster of its parent at every cluster size.
void foldSubdirectory(TDirInfo& dir, const TScanTotals& sub);

} // namespace vorsetta
