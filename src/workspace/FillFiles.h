#pragma once

#include "workspace/ReportList.h"

namespace vorsetta {

struct TDirInfo;

// Refills `list` with one row per file of `dir`, in the directory's order. In the archive
// folder its own index file is left out: it is the folder's bookkeeping, not an archived
// file. The caller sorts the rows and tells the views.
void fillFileList(ReportList& list, const TDirInfo& dir);

} // namespace vorsetta
