/*
 * Checks three text helpers: decoding UTF-8 one character at a time, writing a duration as hours,
 * minutes and seconds, and comparing strings by the current locale. The decoding cases go through
 * charactersOf, which collects a whole text by repeated reads. The collation cases look at the
 * sign of a result, since its size has no meaning. One of them changes LC_COLLATE for the whole
 * process and puts it back at its end.
 */
#include "platform/ElapsedText.h"
#include "platform/TextCollation.h"
#include "platform/Utf8Reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace vorsetta {
namespace {

// Every character a text splits into, as readUtf8 reads them one after another.
std::u32string charactersOf(std::string_view text) {
    std::u32string characters;
    // readUtf8 moves the position past what it read, so the loop has no step of its own.
    for (std::size_t at = 0; at < text.size();)
        characters += readUtf8(text, at);
    return characters;
}

TEST(Utf8Reader, DecodesSequencesAndReadsEveryBadByteAsOneReplacement) {
    // A bad sequence costs one U+FFFD for each of its bytes, not one for the whole: F4 90 80 80
    // gives four.
    const struct {
        std::string_view Text;
        std::u32string Characters;
    } cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},                      // overlong NUL
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", std::u32string(4, U'\uFFFD')}, // above U+10FFFF
        {"\xE2\x82", U"\uFFFD\uFFFD"},                      // cut short
        {"\x80z", U"\uFFFDz"},                              // a stray continuation byte
    };
    for (const auto& [text, characters] : cases)
        EXPECT_EQ(charactersOf(text), characters) << testing::PrintToString(std::string(text));
}

TEST(ElapsedText, FormatsHoursMinutesSeconds) {
    using std::chrono::seconds;
    EXPECT_EQ(formatElapsed(seconds(75)), "00:01:15");
    EXPECT_EQ(formatElapsed(seconds(0)), "00:00:00");
    // Part seconds are cut off, not rounded: 59999 ms stays at 59 seconds.
    EXPECT_EQ(formatElapsed(std::chrono::milliseconds(59999)), "00:00:59");
    // Hours run on past a day instead of wrapping to 01.
    EXPECT_EQ(formatElapsed(seconds(25 * 3600 + 61)), "25:01:01");
    const auto start = WallClock::now();
    EXPECT_EQ(elapsedStatusText(start, start + seconds(75)), "(Time elapsed: 00:01:15)");
}

TEST(TextCollation, IsTotalAndCaseSensitive) {
    // Which of the two comes first depends on the locale, so only their being different is
    // checked.
    EXPECT_NE(compareText("a", "A"), 0);
    EXPECT_EQ(compareText("same", "same"), 0);
    EXPECT_LT(compareText("abc", "abd"), 0);
    EXPECT_GT(compareText("b", "a"), 0);
}

TEST(TextCollation, KeysOrderAsTheComparisonDoes) {
    const std::vector<std::string> texts = {"b",   "a",        "B", "A", "ab",
                                            "a b", "\xC3\xA9", "e", "",  "a-b"};
    // The name is copied because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_COLLATE, nullptr);
    for (const char* locale : {"C", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"}) {
        // For a locale that is not installed setlocale returns null and changes nothing. "C"
        // exists everywhere, so at least one round runs.
        if (std::setlocale(LC_COLLATE, locale) == nullptr)
            continue;
        for (const std::string& x : texts) {
            for (const std::string& y : texts) {
                const int direct = compareText(x, y);
                const int keyed = collationKey(x).compare(collationKey(y));
                EXPECT_EQ(direct < 0, keyed < 0) << locale << " " << x << " " << y;
                EXPECT_EQ(direct == 0, keyed == 0) << locale << " " << x << " " << y;
            }
        }
    }
    std::setlocale(LC_COLLATE, before.c_str());
}

} // namespace
} // namespace vorsetta
