#pragma once

#include <cstdint>

namespace vorsetta {

// A colour of a list line as 0xRRGGBB.
using ListColor = std::uint32_t;

inline constexpr ListColor kColorWhite = 0xFFFFFF;
inline constexpr ListColor kColorBlack = 0x000000;
inline constexpr ListColor kColorSilver = 0xC0C0C0; // red, green and blue 192
inline constexpr ListColor kColorRed = 0xFF0000;

} // namespace vorsetta
