#pragma once

#include <cstddef>
#include <string_view>

namespace vorsetta {

// The character that starts at `text[at]` (at < text.size()), moving `at` past it. A byte
// that does not start a well-formed sequence (a stray byte, a cut sequence, an overlong
// form, a surrogate, a code point above U+10FFFF) is one character of its own, read as
// U+FFFD, so file names that are not UTF-8 still split into characters.
[[nodiscard]] char32_t readUtf8(std::string_view text, std::size_t& at);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace vorsetta
