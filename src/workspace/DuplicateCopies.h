#pragma once

#include "model/SpaceModel.h"

#include <string>
#include <vector>

namespace vorsetta {

// The full paths of the other files of `file`'s duplicate group, in the order AllFiles holds
// them now; none when the file is in no group. What the duplicates pop-up lists.
[[nodiscard]] std::vector<std::string> otherCopyPaths(const SpaceModel& model,
                                                      const TFileInfo& file);

} // namespace vorsetta
