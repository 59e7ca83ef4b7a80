#pragma once

#include "platform/ElapsedText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorsetta {

class ProgressLine;
struct CommandLine;
class SpaceModel;

// What a command's scan found, as the scanner reports it.
struct CliScan {
    std::int32_t FFileCount = 0;
    WallClock::time_point StartTime{};
    WallClock::time_point EndTime{};
};

// Scans the roots named on the command line into `model`, showing the progress line: each
// ROOT made absolute and free of symbolic links, or without any, the drives that start
// ticked. Tells on stderr of every folder that could not be read, and how many there were.
// Throws CliError for a ROOT that is not a folder that can be listed (with the system's
// reason), when there is nothing to scan and when one root lies inside another.
// `threads` is the scanner's thread count (0: its own choice per root).
CliScan scanArguments(const std::vector<std::string>& roots, SpaceModel& model,
                      ProgressLine& progress, unsigned threads = 0);

// The value of the last --threads of `line` (a whole number from 1 to 1024), or 0 when
// there is none. Throws CliError for anything else.
[[nodiscard]] unsigned threadsOption(const CommandLine& line);

} // namespace vorsetta
