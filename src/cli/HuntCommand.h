#pragma once

#include <string>
#include <vector>

namespace vorsetta {

// vorsetta-cli hunt [--phases LIST] [--old-style] [--save DIR] [--json] [ROOT...]; returns
// the exit status.
int runHuntCommand(const std::vector<std::string>& arguments);

extern const char* const kHuntUsage;

} // namespace vorsetta
