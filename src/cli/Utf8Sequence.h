#pragma once

#include <cstddef>
#include <string_view>

namespace vorsetta {

// The length (1 to 4) of the valid UTF-8 sequence at the start of the non-empty `s`, or 0 when
// it is not one (a stray byte, a cut sequence, an overlong form, a surrogate, a code point
// above U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view s);

} // namespace vorsetta
