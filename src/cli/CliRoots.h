#pragma once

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

} // namespace vorsetta
