#pragma once

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "model/TScanTotals.h"

namespace vorsetta {

// Counts a file that has just been recorded in `dir`: its size, count and access date go
// into the directory's totals, and (unless the volume is compressed or remote) its slack
// into dir.Waste at the real and the six hypothetical cluster sizes. Sets file.Waste.
void addFileToTotals(TDirInfo& dir, TFileInfo& file);

// Folds the totals of a finished subdirectory into its parent `dir`. The subdirectory
// itself occupies one whole cluster of its parent at every cluster size.
void foldSubdirectory(TDirInfo& dir, const TScanTotals& sub);

} // namespace vorsetta
