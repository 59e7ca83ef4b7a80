#pragma once

#include <string>
#include <vector>

namespace vorsetta {

// vorsetta-cli scan [--json] [--files] [ROOT...]; returns the exit status.
int runScanCommand(const std::vector<std::string>& arguments);

extern const char* const kScanUsage;

} // namespace vorsetta
