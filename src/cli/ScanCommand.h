#pragma once

#include "cli/CommandLine.h"

#include <span>

namespace vorsetta {

// vorsetta-cli scan [--json [--files] | --human] [ROOT...]; returns the exit status.
int runScanCommand(const CommandLine& line);

extern const char* const kScanUsage;
extern const std::span<const OptionSpec> kScanOptions;

} // namespace vorsetta
