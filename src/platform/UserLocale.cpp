/*
 * Takes the number and date conventions from the C locale once and formats values with the stored
 * strings. The date and time functions share one path: a FILETIME becomes local calendar fields, a
 * time without a usable date gives empty text, and strftime applies the stored pattern. Month and
 * day names in such a pattern still come from the C locale current at the call. General numbers
 * are printed with a plain dot, trimmed, and only then given the stored separator.
 */
#include "platform/UserLocale.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <optional>
#include <string_view>
#include <utility>

namespace vorsetta {

namespace {

// The search resumes behind the inserted text, so a replacement that contains `what` cannot make
// the loop endless.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Where the seconds conversion (%S, maybe with a flag or modifier) starts and ends.
std::optional<std::pair<std::size_t, std::size_t>> secondsIn(std::string_view pattern) {
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        std::size_t j = i + 1;
        // "%%" prints a percent sign; both bytes are skipped together, or the "S" of "%%S" would
        // pass for the seconds.
        if (pattern[j] == '%') {
            i = j;
            continue;
        }
        if (j < pattern.size() && (pattern[j] == '-' || pattern[j] == '_' || pattern[j] == '0'))
            ++j;
        if (j < pattern.size() && (pattern[j] == 'E' || pattern[j] == 'O'))
            ++j;
        if (j < pattern.size() && pattern[j] == 'S')
            return std::pair{i, j + 1};
    }
    return std::nullopt;
}

bool localTime(FileTime time, std::tm& local) {
    if (time == 0)
        return false;
    const timespec unix = unixFromFileTime(time);
    const time_t seconds = unix.tv_sec;
    if (localtime_r(&seconds, &local) == nullptr)
        return false;
    const int year = local.tm_year + 1900;
    return year > 1601;
}

// strftime returns 0 when the text and its NUL don't fit the buffer, which gives an empty string
// here.
std::string formatted(const std::tm& local, const std::string& pattern) {
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &local);
    return std::string(text, length);
}

// Drops the trailing zeros of a fraction, and the separator when nothing is left of it.
void trimFraction(std::string& digits) {
    // A whole number such as "100" has no separator and must keep its zeros.
    if (digits.find_first_not_of("-0123456789") == std::string::npos)
        return;
    while (digits.back() == '0')
        digits.pop_back();
    // When the separator is now the last byte it goes too: "3.000" becomes "3." and then "3",
    // while "2.500" stops at "2.5".
    if (digits.find_first_not_of("-0123456789") == digits.size() - 1)
        digits.pop_back();
}

} // namespace

UserLocale UserLocale::fromSystem() {
    UserLocale locale;
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr) {
        if (conventions->decimal_point != nullptr && *conventions->decimal_point != '\0')
            locale.DecimalSeparator = conventions->decimal_point;
        // Unlike the decimal separator, an empty thousands separator is taken over: the locale
        // then doesn't group digits, and groupedDigits inserts nothing.
        if (conventions->thousands_sep != nullptr)
            locale.ThousandsSeparator = conventions->thousands_sep;
    }
    const char* date = nl_langinfo(D_FMT);
    if (date != nullptr && *date != '\0')
        locale.ShortDateFormat = date;
    const char* time = nl_langinfo(T_FMT);
    if (time != nullptr && *time != '\0')
        locale.ShortTimeFormat = shortTimeFormatOf(time);
    return locale;
}

std::string UserLocale::dateText(FileTime time) const {
    std::tm local{};
    return localTime(time, local) ? formatted(local, ShortDateFormat) : std::string();
}

std::string UserLocale::dateTimeText(FileTime time) const {
    std::tm local{};
    if (!localTime(time, local))
        return {};
    return formatted(local, ShortDateFormat) + " " + formatted(local, ShortTimeFormat);
}

std::string UserLocale::timeText(FileTime time) const {
    std::tm local{};
    return localTime(time, local) ? formatted(local, ShortTimeFormat) : std::string();
}

std::string UserLocale::shortTimeFormatOf(std::string pattern) {
    // These shorthands hide their seconds, so they are spelled out before secondsIn looks for %S.
    replaceAll(pattern, "%T", "%H:%M:%S");
    replaceAll(pattern, "%r", "%I:%M:%S %p");
    const auto seconds = secondsIn(pattern);
    if (!seconds)
        return pattern;
    auto [from, to] = *seconds;
    const char before = from > 0 ? pattern[from - 1] : '\0';
    if (before == ':' || before == '.' || before == ' ' || before == ',') {
        --from; // "12:30:15" loses ":15"
    } else {
        // "12h30m15s" loses "15s": the unit of the seconds goes with them.
        while (to < pattern.size() && pattern[to] != '%')
            ++to;
    }
    return pattern.erase(from, to - from);
}

std::string UserLocale::general(double value, int precision) const {
    if (precision < 1)
        precision = 1;
    // Negative zero also compares equal to 0 and loses its sign; infinities and NaN have no
    // exponent to parse below.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : std::to_string(value);
    // std::to_chars writes "." whatever LC_NUMERIC says, so the separator put in below is the
    // only one (the C library's own may be several bytes, as U+066B is).
    const auto print = [value](std::chars_format format, int digits) {
        char buffer[400];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format, digits).ptr;
        return std::string(buffer, end);
    };
    // Round to the significant digits first: the exponent of the rounded value decides the
    // form (999999999.5 at 9 digits is 1E9).
    const std::string text = print(std::chars_format::scientific, precision - 1);
    const std::size_t e = text.find('e');
    // The exponent is written like "e+09"; atoi turns that into 9, without the plus sign and the
    // leading zero.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    std::string result;
    if (exponent < precision && std::fabs(value) >= 0.00001) {
        // The digits left after the whole part become decimals: 1234.5 at precision 6 has exponent
        // 3, so 2 decimals give "1234.50", trimmed to "1234.5".
        result = print(std::chars_format::fixed, std::max(0, precision - 1 - exponent));
        trimFraction(result);
    } else {
        trimFraction(mantissa);
        result = mantissa + "E" + std::to_string(exponent);
    }
    // This comes after trimming because trimFraction expects a separator of one byte.
    if (const std::size_t dot = result.find('.'); dot != std::string::npos)
        result.replace(dot, 1, DecimalSeparator);
    return result;
}

std::string UserLocale::grouped(std::uint64_t value) const {
    return groupedDigits(std::to_string(value));
}

std::string UserLocale::groupedDigits(std::string digits) const {
    // Working from the right keeps the positions still to come valid: "1234567" gets a separator
    // at 4, then at 1, giving "1,234,567" with a comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ThousandsSeparator);
    return digits;
}

} // namespace vorsetta
