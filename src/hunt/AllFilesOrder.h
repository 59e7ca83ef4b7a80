#pragma once

#include "model/TFileInfo.h"

#include <vector>

namespace vorsetta {

// The orders in which the hunt sorts AllFiles in place. Each key is completed by the
// directory path and the name, so files that tie on the key always come out in the same
// order, whatever order AllFiles had before.

// Name ascending, a to z counting as A to Z: files of the same name in that sense are
// neighbours.
void sortByName(std::vector<TFileInfo*>& files);

// LastAccess ascending; files without an access date (0) first.
void sortByAccessAge(std::vector<TFileInfo*>& files);

// Size descending; equal sizes most recently created first.
void sortBySize(std::vector<TFileInfo*>& files);

// The directory's Path descending, a to z counting as A to Z: the files of one directory
// are neighbours.
void sortByDirectory(std::vector<TFileInfo*>& files);

} // namespace vorsetta
