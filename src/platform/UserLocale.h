#pragma once

#include "platform/FileTime.h"

#include <cstdint>
#include <string>

namespace vorsetta {

// The user's number and date conventions, read once from the C library's locale (after the
// program's setlocale) and passed to whatever formats numbers and dates; tests fill one by
// hand. Date patterns are strftime patterns.
class UserLocale {
public:
    std::string DecimalSeparator = ".";
    std::string ThousandsSeparator = ",";
    std::string ShortDateFormat = "%m/%d/%y";
    std::string ShortTimeFormat = "%H:%M";

    // The conventions of the current C locale: LC_NUMERIC for the separators, LC_TIME for the
    // date and time patterns (the time without its seconds, as a short time is shown).
    [[nodiscard]] static UserLocale fromSystem();

    // The calendar date of `time` in local time in ShortDateFormat; empty for no date (0)
    // and for a local date in 1601 or before (in a zone west of Greenwich the first hours
    // after FILETIME 0 are still in 1600).
    [[nodiscard]] std::string dateText(FileTime time) const;
    // The same with ShortTimeFormat after a blank.
    [[nodiscard]] std::string dateTimeText(FileTime time) const;
    // The local time of day of `time` in ShortTimeFormat; empty when dateText is.
    [[nodiscard]] std::string timeText(FileTime time) const;

    // A locale's time format made short: without the seconds and the separator before them
    // ("%H:%M:%S" gives "%H:%M", "%H.%M.%S" "%H.%M", "%r" "%I:%M %p"), or with the unit
    // that follows them ("%Hh%Mm%Ss" gives "%Hh%Mm").
    [[nodiscard]] static std::string shortTimeFormatOf(std::string pattern);

    // `value` in general number format with at most `precision` significant digits: plain
    // digits while the whole part has at most `precision` digits (and the value is at least
    // 0.00001), else one digit, the decimal separator, the rest and "E" with the exponent
    // (no "+", no leading zeros: 2147483648 at precision 9 is 2.14748365E9). Trailing zeros
    // of the fraction are dropped, and the separator with them.
    [[nodiscard]] std::string general(double value, int precision) const;

    // A whole number with its thousands grouped ("1,024").
    [[nodiscard]] std::string grouped(std::uint64_t value) const;
    // The same for a whole number written out in decimal digits, of any length.
    [[nodiscard]] std::string groupedDigits(std::string digits) const;
};

} // namespace vorsetta
