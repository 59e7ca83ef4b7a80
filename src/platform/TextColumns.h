#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsetta {

// Texts are shown as UTF-8, so the column formats of lists and reports ("%-30s", "%8.8s")
// count characters, not bytes: a name or a date with accented letters then lines up like a
// plain one and is never cut inside a character. A character starts at every byte that is
// not a UTF-8 continuation byte, so a stray byte counts as one of its own.

[[nodiscard]] constexpr bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The number of characters of `text`.
[[nodiscard]] constexpr std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text)
        count += startsCharacter(byte) ? 1 : 0;
    return count;
}

// The first `count` characters of `text`, whole.
[[nodiscard]] constexpr std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i]) && seen++ == count)
            return text.substr(0, i);
    }
    return text;
}

// `text` filled with blanks on the left to `width` characters ("%Ns"); never cut.
[[nodiscard]] inline std::string filledLeft(std::string text, std::size_t width) {
    if (const std::size_t shown = characterCount(text); shown < width)
        text.insert(0, width - shown, ' ');
    return text;
}

} // namespace vorsetta
