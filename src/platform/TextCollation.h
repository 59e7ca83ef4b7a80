#pragma once

#include <string>

namespace vorsetta {

// Compares two texts in the user's collating order (LC_COLLATE), telling upper from lower
// case. Texts the locale holds equal are ordered by their bytes, so the order is total and
// the same on every run. Negative, zero or positive, like strcmp.
[[nodiscard]] int compareText(const std::string& a, const std::string& b);

// A key whose byte order (std::string comparison) is the order of compareText, for sorting
// many texts: each text is transformed once instead of at every comparison.
[[nodiscard]] std::string collationKey(const std::string& text);

} // namespace vorsetta
