#pragma once

#include "model/SpaceModel.h"

#include <string>

namespace vorsetta::test {

// The node of `model` whose Path is `path`, or null.
[[nodiscard]] TDirInfo* nodeAt(const SpaceModel& model, const std::string& path);
// The file record of `model` whose full path is `path`, or null.
[[nodiscard]] TFileInfo* fileAt(const SpaceModel& model, const std::string& path);

} // namespace vorsetta::test
