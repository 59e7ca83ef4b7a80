#pragma once

#include <cstdint>
#include <ctime>

namespace vorsetta {

// A moment as the model keeps it: 100-nanosecond ticks since 1601-01-01 00:00 UTC.
// 0 means "no date".
using FileTime = std::uint64_t;

// Ticks between 1601-01-01 and the Unix epoch.
inline constexpr FileTime kUnixEpochTicks = 116444736000000000ULL;

// The last moment a FILETIME holds (30828-09-14); kept below 2^63 so that it converts back.
inline constexpr FileTime kLastFileTime = static_cast<FileTime>(INT64_MAX);

// Seconds from the Unix epoch back to 1601, and on to the last second a FILETIME holds.
inline constexpr std::int64_t kEpochSeconds =
    static_cast<std::int64_t>(kUnixEpochTicks / 10000000ULL);
inline constexpr std::int64_t kLastUnixSecond =
    static_cast<std::int64_t>(kLastFileTime / 10000000ULL) - kEpochSeconds;

// True when a Unix time lies within what a FILETIME holds (1601 to 30828).
[[nodiscard]] constexpr bool fitsFileTime(std::int64_t seconds) {
    return seconds >= -kEpochSeconds && seconds < kLastUnixSecond;
}

// Converts a Unix time (seconds and nanoseconds since 1970, UTC) to ticks.
// Moments before 1601 give 0, the "no date" value; moments after kLastFileTime give that,
// since some file systems keep dates far beyond it and a wrapped value would be a wrong date.
[[nodiscard]] constexpr FileTime fileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds) {
    if (seconds < -kEpochSeconds)
        return 0;
    if (seconds > kLastUnixSecond)
        return kLastFileTime;
    const FileTime ticks =
        static_cast<FileTime>(seconds + kEpochSeconds) * 10000000ULL + nanoseconds / 100U;
    return ticks > kLastFileTime ? kLastFileTime : ticks;
}

// The inverse, for the times a caller hands back to the system (utimensat).
[[nodiscard]] constexpr timespec unixFromFileTime(FileTime ticks) {
    const auto sinceEpoch =
        static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kUnixEpochTicks);
    std::int64_t seconds = sinceEpoch / 10000000;
    std::int64_t rest = sinceEpoch % 10000000;
    if (rest < 0) {
        rest += 10000000;
        --seconds;
    }
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

} // namespace vorsetta
