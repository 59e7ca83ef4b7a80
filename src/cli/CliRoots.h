#pragma once

#include "platform/ElapsedText.h"
#include "platform/MountTable.h"
#include "scan/DriveScanner.h"

#include <string>
#include <vector>

namespace vorsetta {

// The roots a command scans: each ROOT given, made absolute and free of symbolic links, or
// without any, the drives that start ticked. Throws CliError
// ("vorsetta-cli: ROOT: not a folder") for a ROOT that is not an existing folder.
[[nodiscard]] std::vector<ScanRequest> rootsFromArguments(const std::vector<std::string>& roots,
                                                          const MountTable& mounts);

class ProgressLine;
class SpaceModel;

// What a command's scan found, as the scanner reports it.
struct CliScan {
    std::int32_t FFileCount = 0;
    WallClock::time_point StartTime{};
    WallClock::time_point EndTime{};
};

// Scans the roots named on the command line (see rootsFromArguments) into `model`, showing
// the progress line. Throws CliError when there is nothing to scan or one root lies inside
// another.
CliScan scanArguments(const std::vector<std::string>& roots, SpaceModel& model,
                      ProgressLine& progress);

} // namespace vorsetta
