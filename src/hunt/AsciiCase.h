#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsetta {

// Case rules of the hunt: only the letters A to Z have a case. Names are bytes in no
// particular encoding, so no other byte is ever changed or folded.

[[nodiscard]] constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

[[nodiscard]] inline std::string asciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = asciiUpper(c);
    return upper;
}

// Negative, zero or positive as `a` sorts before, with or after `b` when a to z count as
// A to Z; other bytes compare as unsigned values.
[[nodiscard]] inline int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(asciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(asciiUpper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

[[nodiscard]] inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

} // namespace vorsetta
