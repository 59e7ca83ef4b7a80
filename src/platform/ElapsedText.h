#pragma once

#include <chrono>
#include <string>

namespace vorsetta {

// The clock of StartTime and EndTime.
using WallClock = std::chrono::system_clock;

// "hh:nn:ss" of a duration, whole seconds. Hours keep counting past a day, so a long run
// does not wrap around to a short time.
[[nodiscard]] std::string formatElapsed(WallClock::duration elapsed);

// "(Time elapsed: hh:nn:ss)", as status panel 2 shows at the end of a scan or hunt.
[[nodiscard]] std::string elapsedStatusText(WallClock::time_point start, WallClock::time_point end);

} // namespace vorsetta
