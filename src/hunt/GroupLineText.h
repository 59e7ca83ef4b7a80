#pragma once

#include "model/TFileInfo.h"

#include <string>

namespace vorsetta {

// The text of a file's line in the old-style duplicates list: its size in bytes right-aligned
// in 9 columns (wider sizes take more), " | " and the file's full path.
[[nodiscard]] std::string dupLineText(const TFileInfo& file);

// The text of a file's line in the old-style same-name list: the name with a to z in upper
// case, padded with blanks to 30 characters (longer names are not cut), " |", the size as
// above, " | " and the directory's path. Characters are counted as UTF-8 code points, so the
// columns line up also for names with accented letters.
[[nodiscard]] std::string sameNameLineText(const TFileInfo& file);

} // namespace vorsetta
