#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorsetta {

// Case folding of the letters A to Z only: file names are bytes in any encoding, and the
// comparisons that ignore case must neither depend on the locale nor touch other bytes.
[[nodiscard]] constexpr char lowerAscii(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

[[nodiscard]] constexpr char upperAscii(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// `text` with a to z made A to Z.
[[nodiscard]] inline std::string toUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper)
        ch = upperAscii(ch);
    return upper;
}

// a and b are equal when the case of A to Z is ignored.
[[nodiscard]] constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// Orders a and b by their bytes with the case of A to Z ignored; negative, zero or
// positive, like strcmp.
[[nodiscard]] constexpr int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Hashing and equality of names with the case of A to Z ignored, as equalsIgnoringCase
// compares them, for hash maps keyed by name. Transparent, so a map keyed by std::string is
// searched with a string_view without a copy.
struct FoldedHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view name) const {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char ch : name)
            hash = (hash ^ static_cast<unsigned char>(lowerAscii(ch))) * 1099511628211ULL;
        return static_cast<std::size_t>(hash);
    }
};

struct FoldedEqual {
    using is_transparent = void;
    [[nodiscard]] bool operator()(std::string_view a, std::string_view b) const {
        return equalsIgnoringCase(a, b);
    }
};

} // namespace vorsetta
