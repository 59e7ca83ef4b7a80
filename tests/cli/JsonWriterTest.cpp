#include "cli/JsonWriter.h"

#include "cli/OrderedPieces.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace vorsetta {
namespace {

std::string written(std::string_view text) {
    std::ostringstream out;
    JsonWriter(out).value(text);
    return out.str();
}

// Escapes and replacement marks at the start, in the middle and at the end of a string, next
// to runs of plain bytes and of whole UTF-8 sequences, which pass as they are.
TEST(JsonWriter, EscapesWhatMustBeAndPassesRunsWhole) {
    const struct {
        std::string In;
        std::string Out;
    } cases[] = {
        {"", R"("")"},
        {"/usr/share/file.txt", R"("/usr/share/file.txt")"},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\rret", R"("line\nbreak\ttab\rret")"},
        {"\x01start", R"("\u0001start")"},
        {"end\x1f", R"("end\u001f")"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"bad\xFF", "\"bad\xEF\xBF\xBD\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},                           // a cut sequence
        {"\xC0\xAFx\x7F", "\"\xEF\xBF\xBD\xEF\xBF\xBDx\x7F\""}, // overlong, then DEL as is
        {"\xC3\xA9\xFF\xC3\xA9", "\"\xC3\xA9\xEF\xBF\xBD\xC3\xA9\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.In), c.Out) << c.In;
}

// Plain text is looked at eight bytes at a time: every byte value, at every place of such a
// word and of the bytes after the last whole one, must come out as it does alone.
TEST(JsonWriter, EveryByteAtEveryPlaceOfAPlainString) {
    const auto alone = [](unsigned char ch) {
        const std::string quoted = written(std::string(1, static_cast<char>(ch)));
        return quoted.substr(1, quoted.size() - 2);
    };
    const std::string plain = "abcdefghijklmnopqrstu"; // two words and five bytes
    for (int ch = 0; ch < 256; ++ch) {
        for (std::size_t at = 0; at < plain.size(); ++at) {
            std::string text = plain;
            text[at] = static_cast<char>(ch);
            const std::string expected = "\"" + plain.substr(0, at) +
                                         alone(static_cast<unsigned char>(ch)) +
                                         plain.substr(at + 1) + "\"";
            ASSERT_EQ(written(text), expected) << "byte " << ch << " at " << at;
        }
    }
}

// A run of values made in pieces on several threads comes out in order, with the commas of
// the values written before and after it.
TEST(JsonWriter, ValuesMadeInPiecesComeOutInOrder) {
    constexpr std::size_t kCount = 10000;
    std::string expected = "[7";
    for (std::size_t i = 0; i < kCount; ++i)
        expected += "," + std::to_string(i);
    expected += ",[0],[1,1],[2,2,2],8]";

    std::ostringstream out;
    {
        JsonWriter json(out);
        json.beginArray().value(7);
        json.values(kCount, [](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
            for (std::size_t i = first; i < last; ++i)
                text.next().append(std::to_string(i));
        });
        json.values(0, [](std::size_t, std::size_t, JsonWriter::ValueText&) {
            ADD_FAILURE() << "no values to make";
        });
        // Weighted so that each value is a piece of its own.
        json.values(
            3, [](std::size_t) { return std::size_t{5000}; },
            [](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
                for (std::size_t i = first; i < last; ++i) {
                    TextBuffer& group = text.next();
                    JsonWriter::ValueText members(group += '[');
                    for (std::size_t k = 0; k <= i; ++k)
                        members.next().append(std::to_string(i));
                    group += ']';
                }
            });
        json.value(8).endArray();
    }
    EXPECT_EQ(out.str(), expected);
}

// A failure while a piece is made, or while one is handed on, ends the work on every thread
// and comes out of the call.
TEST(OrderedPieces, AFailureOnAnySideStopsTheWork) {
    std::string taken;
    const auto make = [](std::size_t piece, TextBuffer& text) {
        if (piece == 37)
            throw std::runtime_error("piece 37");
        text.append(std::to_string(piece) + ' ');
    };
    EXPECT_THROW(
        makeInOrder(1000, 4, make, [&taken](const TextBuffer& text) { taken += text.view(); }),
        std::runtime_error);
    EXPECT_EQ(taken.substr(0, 6), "0 1 2 ");
    EXPECT_EQ(taken.find("37 "), std::string::npos);

    std::size_t count = 0;
    EXPECT_THROW(makeInOrder(
                     1000, 4, [](std::size_t, TextBuffer& text) { text.append("x"); },
                     [&count](const TextBuffer&) {
                         if (++count == 10)
                             throw std::runtime_error("stream failed");
                     }),
                 std::runtime_error);
    EXPECT_EQ(count, 10U);
}

// Where the process may start no thread (its user is at the limit of processes), the calling
// thread makes every piece itself. Root is bound by no such limit: the child runs as "nobody".
TEST(OrderedPieces, WithoutThreadsTheCallerMakesEveryPiece) {
    const std::string result = test::inChildProcess([]() -> std::string {
        if (::geteuid() == 0 && !test::becomeNobody())
            return "cannot become nobody";
        const rlimit one{1, 1};
        if (::setrlimit(RLIMIT_NPROC, &one) != 0)
            return "cannot limit the processes";
        std::string taken;
        makeInOrder(
            100, 4, [](std::size_t piece, TextBuffer& text) { text.append(std::to_string(piece)); },
            [&taken](const TextBuffer& text) { taken += text.view(); });
        return taken;
    });
    std::string expected;
    for (int piece = 0; piece < 100; ++piece)
        expected += std::to_string(piece);
    EXPECT_EQ(result, expected);
}

} // namespace
} // namespace vorsetta
