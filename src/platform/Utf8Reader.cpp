/*
 * Splits UTF-8 text into code points, with one function judging whether a sequence is valid and
 * the other decoding it and moving the caller's position. A reader that loops until the end of the
 * text gets through malformed bytes too.
 */
#include "platform/Utf8Reader.h"

#include <cstdint>

namespace vorsetta {

std::size_t utf8SequenceLength(std::string_view s) {
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so leaving them out here means the
    // overlong test below needs just lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U)
            return 0;
        code = (code << 6) | (byte(i) & 0x3FU);
    }
    // For example, E0 9F BF decodes to 0x7FF, which fits in two bytes, so it is refused.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

char32_t readUtf8(std::string_view text, std::size_t& at) {
    const std::size_t length = utf8SequenceLength(text.substr(at));
    if (length == 0) {
        // Moving by a single byte guarantees progress and lets a valid character right after the
        // bad byte still be read.
        ++at;
        return kReplacementCharacter;
    }
    // The payload bits of the lead byte by the sequence's length, then six of each other.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3FU);
    at += length;
    return code;
}

} // namespace vorsetta
