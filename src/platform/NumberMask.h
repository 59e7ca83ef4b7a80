#pragma once

#include <string>
#include <string_view>

namespace vorsetta {

class UserLocale;

// `value` through a number mask with the locale's separators: "0" a digit always shown,
// "#" a digit shown when it counts, "," anywhere before the point groups the whole part by
// thousands, "." the decimal point; text in double or single quotes, and any other characters
// before or after the digits, are copied. Rounds half away from zero on the value's first 15
// significant digits, so 1.5 through "0" gives 2 and 0.15 through "0.0" gives 0.2 (as the
// value is meant, not as binary holds it); a value that rounds to 0 shows no minus sign.
// Masks in use: "#,###,##0.0", "0", "0.0", "0.00", "#,##0 \"KB\"", "#,##0.#".
// Throws std::invalid_argument for a mask with a second point, a "," after the point or
// digits after its closing text.
[[nodiscard]] std::string formatWithMask(double value, std::string_view mask,
                                         const UserLocale& locale);

} // namespace vorsetta
