#pragma once

#include "platform/Utf8Reader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsetta {

// `line` with every control character (C0, DEL and C1) and every byte that is not UTF-8 made
// "?", for a terminal: file names are any bytes, and one that carries an escape sequence must
// not move the cursor, retitle the window or hide what follows.
[[nodiscard]] std::string printable(std::string_view line);

} // namespace vorsetta
