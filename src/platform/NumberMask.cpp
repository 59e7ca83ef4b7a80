/*
 * Formats a number after a mask such as #,##0.00 with the user's separators. parse splits the mask
 * into literal text and digit rules, scaledDigits rounds the value to one run of digits, and
 * formatWithMask cuts that run into whole part and fraction and puts the pieces together. The
 * rounding to the mask's decimals comes before the cut, so a carry reaches the whole part by
 * itself.
 */
#include "platform/NumberMask.h"

#include "platform/UserLocale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace vorsetta {

namespace {

struct Mask {
    std::string Prefix;
    std::string Suffix;
    std::size_t MinimumWholeDigits = 0;
    bool Grouped = false;
    std::size_t MinimumDecimals = 0;
    std::size_t MaximumDecimals = 0;
};

[[nodiscard]] Mask parse(std::string_view text) {
    Mask mask;
    enum class Part { Before, Whole, Decimals, After } part = Part::Before;
    const auto refuse = [text]() {
        return std::invalid_argument("number mask not understood: \"" + std::string(text) + "\"");
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '0' && c != '#' && c != ',' && c != '.') {
            if (part == Part::Whole || part == Part::Decimals)
                part = Part::After;
            std::string& literal = part == Part::Before ? mask.Prefix : mask.Suffix;
            // Quoted text is taken whole, so it may hold 0, #, a comma or a point; a quote left
            // open is refused.
            if (c == '"' || c == '\'') {
                const std::size_t close = text.find(c, i + 1);
                if (close == std::string_view::npos)
                    throw refuse();
                literal += text.substr(i + 1, close - i - 1);
                i = close;
            } else {
                literal += c;
            }
        } else if (part == Part::After || (part == Part::Decimals && (c == '.' || c == ','))) {
            throw refuse();
        } else if (c == '.') {
            part = Part::Decimals;
        } else if (part == Part::Decimals) {
            ++mask.MaximumDecimals;
            // The last 0 sets the minimum: 0.0# needs 1 decimal and allows 2, while 0.#0 needs 2.
            if (c == '0')
                mask.MinimumDecimals = mask.MaximumDecimals;
        } else {
            part = Part::Whole;
            mask.Grouped = mask.Grouped || c == ',';
            if (c == '0')
                ++mask.MinimumWholeDigits;
        }
    }
    return mask;
}

// The digits of magnitude × 10^decimals rounded half away from zero to a whole number, from
// the first 15 significant digits of magnitude; without leading zeros, so "" stands for 0.
[[nodiscard]] std::string scaledDigits(double magnitude, std::size_t decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", magnitude);
    const std::string_view scientific(text);
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, 14));
    const long exponent = std::strtol(text + scientific.find('e') + 1, nullptr, 10);
    // 2.345 with 2 decimals: exponent 0 gives kept = 0 + 1 + 2 = 3, so 234 stays, the next digit 5
    // rounds up and the result is 235.
    const long kept = exponent + 1 + static_cast<long>(decimals); // digits left of the cut
    if (kept < 0)
        return {};
    const auto cut = static_cast<std::size_t>(kept);
    if (cut >= digits.size())
        return digits + std::string(cut - digits.size(), '0');
    const bool roundUp = digits[cut] >= '5';
    digits.resize(cut);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        // All kept digits were 9, or none was kept: 9.99 with 1 decimal gives 99, then 00, then
        // 100; 0.5 with no decimals gives 1.
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

} // namespace

std::string formatWithMask(double value, std::string_view maskText, const UserLocale& locale) {
    const Mask mask = parse(maskText);
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    const std::string digits = scaledDigits(std::fabs(value), mask.MaximumDecimals);
    const std::size_t decimals = mask.MaximumDecimals;
    std::string whole;
    std::string fraction;
    if (digits.size() > decimals) {
        whole = digits.substr(0, digits.size() - decimals);
        fraction = digits.substr(digits.size() - decimals);
    } else {
        // Fewer digits than decimals: 0.05 under 0.00 gives the digit 5, padded to 05, with whole
        // empty until the minimum adds a 0.
        fraction = std::string(decimals - digits.size(), '0') + digits;
    }
    while (fraction.size() > mask.MinimumDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (whole.size() < mask.MinimumWholeDigits)
        whole.insert(0, mask.MinimumWholeDigits - whole.size(), '0');
    // Grouping comes after the padding so that the added zeros are grouped too.
    if (mask.Grouped)
        whole = locale.groupedDigits(std::move(whole));
    // A value that rounds to zero loses its sign: -0.001 under 0.00 gives 0.00.
    std::string text = value < 0 && !digits.empty() ? "-" : "";
    text += mask.Prefix + whole;
    if (!fraction.empty())
        text += locale.DecimalSeparator + fraction;
    return text + mask.Suffix;
}

} // namespace vorsetta
