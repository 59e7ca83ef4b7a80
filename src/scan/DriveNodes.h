#pragma once

#include "model/SpaceModel.h"
#include "platform/DriveInfo.h"

#include <string>

namespace vorsetta {

// A drive's caption: its path, a blank, the label, " (", the file-system name, ")", and
// " Compressed" for a compressed volume. At start-up the path carries a closing "/".
[[nodiscard]] std::string driveNodeText(const DriveInfo& drive, bool withClosingSlash);

// The root node the drive list puts into the tree at start-up: ticked when the drive is
// fixed. Returns null, adding nothing, when the drive's free-space query fails.
TDirInfo* addStartupPlaceholder(SpaceModel& model, const DriveInfo& drive);

// The root node a scan puts in for a drive it did not scan: never ticked. Returns null,
// adding nothing, when the drive's free-space query fails.
TDirInfo* addUnscannedPlaceholder(SpaceModel& model, const DriveInfo& drive);

} // namespace vorsetta
