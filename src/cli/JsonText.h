#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorsetta {

// The pieces of JSON text, written to a place the caller has made room at. Each returns where
// its text ends; the ...Bound functions tell how much room a piece may take at most.

// Room for a JSON string of `bytes` bytes, quotes included: an escape takes at most six bytes
// ("\u001f") for one.
[[nodiscard]] constexpr std::size_t jsonStringBound(std::size_t bytes) {
    return 2 + 6 * bytes;
}

// Room for any number.
inline constexpr std::size_t kJsonNumberBound = 20;

// `text` as the inside of a JSON string (no quotes): UTF-8, each byte that is not part of a
// valid UTF-8 sequence shown as U+FFFD. `utf8` is cleared when there was one such byte (and
// left as it was else), so that the caller can tell a path whose exact bytes it must add.
char* putJsonStringBody(char* at, std::string_view text, bool& utf8);

// `text` as a JSON string literal, quotes included.
inline char* putJsonString(char* at, std::string_view text, bool& utf8) {
    *at++ = '"';
    at = putJsonStringBody(at, text, utf8);
    *at++ = '"';
    return at;
}

// `text` as it stands: a piece of JSON text (a member's name with its quotes and colon, a
// punctuation mark).
inline char* putRaw(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

template <class Number> char* putJsonNumber(char* at, Number number) {
    return std::to_chars(at, at + kJsonNumberBound, number).ptr;
}

inline char* putJsonBool(char* at, bool flag) {
    return flag ? putRaw(at, "true") : putRaw(at, "false");
}

} // namespace vorsetta
