#include "platform/ElapsedText.h"
#include "platform/TextCollation.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(ElapsedText, FormatsHoursMinutesSeconds) {
    using std::chrono::seconds;
    EXPECT_EQ(formatElapsed(seconds(75)), "00:01:15");
    EXPECT_EQ(formatElapsed(seconds(0)), "00:00:00");
    EXPECT_EQ(formatElapsed(std::chrono::milliseconds(59999)), "00:00:59");
    EXPECT_EQ(formatElapsed(seconds(25 * 3600 + 61)), "25:01:01");
    const auto start = WallClock::now();
    EXPECT_EQ(elapsedStatusText(start, start + seconds(75)), "(Time elapsed: 00:01:15)");
}

TEST(TextCollation, IsTotalAndCaseSensitive) {
    EXPECT_NE(compareText("a", "A"), 0);
    EXPECT_EQ(compareText("same", "same"), 0);
    EXPECT_LT(compareText("abc", "abd"), 0);
    EXPECT_GT(compareText("b", "a"), 0);
}

} // namespace
} // namespace vorsetta
