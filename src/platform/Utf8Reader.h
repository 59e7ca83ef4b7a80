#pragma once

#include <cstddef>
#include <string_view>

namespace vorsetta {

// The length (1 to 4) of the valid UTF-8 sequence at the start of the non-empty `s`, or 0 when
// it is not one (a stray byte, a cut sequence, an overlong form, a surrogate, a code point
// above U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view s);

// The character that starts at `text[at]` (at < text.size()), moving `at` past it. A byte
// that does not start a valid sequence is one character of its own, read as U+FFFD, so file
// names that are not UTF-8 still split into characters.
[[nodiscard]] char32_t readUtf8(std::string_view text, std::size_t& at);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace vorsetta
