#include "cli/JsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>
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

} // namespace
} // namespace vorsetta
