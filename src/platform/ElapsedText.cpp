/*
 * Formats the time between two clock readings as hours, minutes and seconds for the status panel.
 */
#include "platform/ElapsedText.h"

#include <cstdio>

namespace vorsetta {

std::string formatElapsed(WallClock::duration elapsed) {
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    // The system clock can be set back during a run; that shows as 00:00:00.
    if (seconds < 0)
        seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string elapsedStatusText(WallClock::time_point start, WallClock::time_point end) {
    return "(Time elapsed: " + formatElapsed(end - start) + ")";
}

} // namespace vorsetta
