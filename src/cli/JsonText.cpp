#include "cli/JsonText.h"

#include "platform/Utf8Reader.h"

namespace vorsetta {

namespace {

// True for a byte that stands for itself in a JSON string: printable ASCII but the quote
// and the backslash.
bool plainAscii(unsigned char ch) {
    return ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\';
}

// True when each of the eight bytes at `at` stands for itself. Most names are plain ASCII,
// so they are looked at a word at a time. Each test tells exactly whether any byte of the
// word is of its kind (a false mark can only sit above a true one).
bool plainWord(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const auto below = [](std::uint64_t bytes, std::uint64_t limit) {
        return (bytes - kOnes * limit) & ~bytes & kHighs;
    };
    const std::uint64_t marks = (word & kHighs) | below(word, 0x20) |
                                below(word ^ (kOnes * '"'), 1) | below(word ^ (kOnes * '\\'), 1);
    return marks == 0;
}

char* putEscape(char* at, unsigned char ch) {
    static constexpr char kHex[] = "0123456789abcdef";
    *at++ = '\\';
    switch (ch) {
    case '"':
    case '\\':
        *at++ = static_cast<char>(ch);
        break;
    case '\n':
        *at++ = 'n';
        break;
    case '\t':
        *at++ = 't';
        break;
    case '\r':
        *at++ = 'r';
        break;
    default:
        at = putRaw(at, "u00");
        *at++ = kHex[ch >> 4];
        *at++ = kHex[ch & 15];
        break;
    }
    return at;
}

} // namespace

char* putJsonStringBody(char* at, std::string_view text, bool& utf8) {
    // Runs of bytes that stand for themselves (plain ASCII and whole UTF-8 sequences) are
    // copied in one piece each.
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t run = 0; // where the pending run of plain bytes began
    std::size_t i = 0;
    while (i < size) {
        while (i + 8 <= size && plainWord(bytes + i))
            i += 8;
        if (i == size)
            break;
        const auto ch = static_cast<unsigned char>(bytes[i]);
        if (plainAscii(ch)) {
            ++i;
            continue;
        }
        if (ch >= 0x80) {
            if (const std::size_t length = utf8SequenceLength(text.substr(i)); length > 0) {
                i += length;
                continue;
            }
        }
        at = putRaw(at, text.substr(run, i - run));
        if (ch >= 0x80) {
            at = putRaw(at, "\xEF\xBF\xBD"); // U+FFFD for one byte that is not UTF-8
            utf8 = false;
        } else {
            at = putEscape(at, ch);
        }
        ++i;
        run = i;
    }
    return putRaw(at, text.substr(run, i - run));
}

} // namespace vorsetta
