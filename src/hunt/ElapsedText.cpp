/*
 * Cuts a duration to whole seconds and splits them into the three printed fields, so 90061 seconds
 * read 25:01:01.
 */
#include "hunt/ElapsedText.h"

#include <algorithm>
#include <cstdio>

namespace vorsetta {

std::string elapsedText(std::chrono::nanoseconds elapsed) {
    const long long total =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    char text[64];
    std::snprintf(text, sizeof text, "(Time elapsed: %02lld:%02lld:%02lld)", total / 3600,
                  total / 60 % 60, total % 60);
    return text;
}

} // namespace vorsetta
