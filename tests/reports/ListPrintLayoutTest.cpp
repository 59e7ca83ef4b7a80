#include "reports/ListPrintLayout.h"

#include "platform/Utf8Reader.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

// A fixed-pitch font of 10 x 12 pixels: 14 pixels a line of text, 12 an empty one. "W" is
// wider than any page of the tests.
class FixedMetrics : public PrintMetrics {
public:
    [[nodiscard]] int width(std::string_view text) const override {
        int pixels = 0;
        for (std::size_t at = 0; at < text.size();)
            pixels += readUtf8(text, at) == U'W' ? 1000 : 10;
        return pixels;
    }
    [[nodiscard]] int height(std::string_view /*text*/) const override { return 12; }
};

TEST(ListPrintLayout, LinesGoDownThePageByTheirHeight) {
    const std::vector<PrintedPage> pages =
        layOutPrintedList({"header", "", "row"}, FixedMetrics(), 500, 1000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (PrintedPage{{0, "header"}, {14, ""}, {26, "row"}})); // "" advances by 12 only
    EXPECT_TRUE(layOutPrintedList({}, FixedMetrics(), 500, 1000).empty());
}

// Nine characters fit in 95 pixels; the rest of a longer line continues at the left edge,
// broken between characters, never inside one.
TEST(ListPrintLayout, LongLinesBreakBetweenCharacters) {
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"123456789", {"123456789"}},
        {"1234567890", {"123456789", "0"}},
        {"/a/b/c/d/e/f/g/h/i/j", {"/a/b/c/d/", "e/f/g/h/i", "/j"}},
        {"caf\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9x",
         {"caf\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "x"}},
        {"ab\xff\xfe"
         "cdefgh",
         {"ab\xff\xfe"
          "cdefg",
          "h"}},                      // bytes not UTF-8: one each
        {"abWcd", {"ab", "W", "cd"}}, // wider than the page: alone on its line
    };
    for (const Case& c : cases) {
        const std::vector<PrintedPage> pages =
            layOutPrintedList({c.line}, FixedMetrics(), 95, 1000);
        ASSERT_EQ(pages.size(), 1u) << c.line;
        std::vector<std::string> pieces;
        int y = 0;
        for (const PrintedLine& line : pages[0]) {
            EXPECT_EQ(line.Y, y) << c.line;
            y += 14;
            pieces.push_back(line.Text);
        }
        EXPECT_EQ(pieces, c.pieces) << c.line;
    }
}

// A page of 100 pixels: after the sixth line (y 84) less than 28 pixels are left, so the
// seventh goes to the top of the next page. Eighteen lines fill three pages and no fourth.
TEST(ListPrintLayout, NewPageWhenLessThanTwoLinesAreLeft) {
    std::vector<std::string> lines;
    for (int i = 0; i < 18; ++i)
        lines.push_back("line " + std::to_string(i));
    const std::vector<PrintedPage> pages = layOutPrintedList(lines, FixedMetrics(), 500, 100);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(pages[p][i],
                      (PrintedLine{static_cast<int>(i) * 14, "line " + std::to_string(p * 6 + i)}));
    }
    lines.push_back("one more");
    EXPECT_EQ(layOutPrintedList(lines, FixedMetrics(), 500, 100).back(),
              (PrintedPage{{0, "one more"}}));
    // The pieces of a broken line count as lines of their own.
    EXPECT_EQ(layOutPrintedList({std::string(70, 'x')}, FixedMetrics(), 100, 100).size(), 2u);
}

} // namespace
} // namespace vorsetta
