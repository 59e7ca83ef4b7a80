#pragma once

#include <chrono>
#include <string>

namespace vorsetta {

// "(Time elapsed: hh:nn:ss)" for a duration, seconds truncated. Hours are not taken modulo
// a day: a run of 25 hours reads 25:00:00. A negative duration (the clock was set back)
// reads 00:00:00.
[[nodiscard]] std::string elapsedText(std::chrono::nanoseconds elapsed);

} // namespace vorsetta
