#pragma once

#include "cli/CommandLine.h"

#include <span>

namespace vorsetta {

// vorsetta-cli hunt [OPTION...] [ROOT...]; returns the exit status.
int runHuntCommand(const CommandLine& line);

extern const char* const kHuntUsage;
extern const std::span<const OptionSpec> kHuntOptions;

} // namespace vorsetta
