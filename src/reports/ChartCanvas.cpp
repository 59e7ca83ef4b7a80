/*
 * Estimates text width by skipping UTF-8 continuation bytes, so a two-byte letter counts once.
 */
#include "reports/ChartCanvas.h"

namespace vorsetta {

double approximateTextWidth(std::string_view text, int pixels) {
    std::size_t characters = 0;
    for (const char ch : text)
        characters += (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U ? 1 : 0;
    return static_cast<double>(characters) * pixels * 0.55;
}

} // namespace vorsetta
