#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsetta {

// The length (1 to 4) of the valid UTF-8 sequence at the start of the non-empty `s`, or 0 when
// it is not one (a stray byte, a cut sequence, an overlong form, a surrogate, a code point
// above U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view s);

// True when all of `text` is valid UTF-8.
[[nodiscard]] bool isUtf8(std::string_view text);

// `line` with every control character (C0, DEL and C1) and every byte that is not UTF-8 made
// "?", for a terminal: file names are any bytes, and one that carries an escape sequence must
// not move the cursor, retitle the window or hide what follows.
[[nodiscard]] std::string printable(std::string_view line);

} // namespace vorsetta
