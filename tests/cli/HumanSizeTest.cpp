/*
 * Checks humanSize at the edges of its units: whole bytes below 1024, one decimal above.
 */
#include "cli/HumanSize.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(HumanSize, PowersOf1024WithOneDecimal) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // 1048524 / 1024 is 1023.949, still "1023.9 KiB"; 1048575 would round to 1024.0, so it moves
    // up a unit.
    const Case cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KiB"},
        {5000, "4.9 KiB"},
        {1048524, "1023.9 KiB"},
        {1048575, "1.0 MiB"}, // not "1024.0 KiB"
        {3ULL << 30, "3.0 GiB"},
        {UINT64_MAX, "16.0 EiB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(humanSize(c.bytes), c.text) << c.bytes;
}

} // namespace
} // namespace vorsetta
