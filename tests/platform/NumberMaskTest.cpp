/*
 * Checks the formatting of numbers through masks such as "#,##0.0", with the separators of a given
 * locale. In a mask "," and "." only mark grouping and the decimal point, and the characters
 * written come from the UserLocale. One table of cases is run with two locales, and masks that
 * cannot be read must throw.
 */
#include "platform/NumberMask.h"
#include "platform/UserLocale.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorsetta {
namespace {

TEST(NumberMask, FormatsThroughTheMasksOfTheStatusTextsAndLists) {
    struct Case {
        const char* mask;
        double value;
        const char* plain;  // "," and "."
        const char* german; // "." and ","
    };
    // A "0" forces a digit and a "#" shows one only if needed, so 12 gives "12" and 0.5 through
    // "#.##" gives ".5". Grouping goes on beyond the length of the mask, as 1e12 shows. Rounding
    // comes before grouping: 999.96 becomes 1000.0 and only then gets its separator. Quoted text
    // is copied as it stands.
    const Case cases[] = {
        {"#,###,##0.0", 0, "0.0", "0,0"},
        {"#,###,##0.0", 1234567.89, "1,234,567.9", "1.234.567,9"},
        {"#,###,##0.0", 1e12, "1,000,000,000,000.0", "1.000.000.000.000,0"},
        {"#,###,##0.0", 999.96, "1,000.0", "1.000,0"},
        {"#,###,##0.0", 0.05, "0.1", "0,1"},
        {"#,###,##0.0", 0.04, "0.0", "0,0"},
        {"0", 1536.0 / 1024, "2", "2"}, // half away from zero
        {"0", 2.5, "3", "3"},
        {"0", 0.4, "0", "0"},
        {"0", -1.5, "-2", "-2"},
        {"0", -0.4, "0", "0"}, // no "-0"
        {"0", 4294967296.0, "4294967296", "4294967296"},
        {"0.0", 0.15, "0.2", "0,2"}, // 0.1499999... in binary, 0.15 in 15 digits
        {"0.00", 1.005, "1.01", "1,01"},
        {"0.00", 12.3, "12.30", "12,30"},
        {"#,##0 \"KB\"", 1, "1 KB", "1 KB"},
        {"#,##0 \"KB\"", 1024, "1,024 KB", "1.024 KB"},
        {"#,##0 \"KB\"", 1234567, "1,234,567 KB", "1.234.567 KB"},
        {"#,##0 \"KB\"", 999, "999 KB", "999 KB"},
        {"#,##0.#", 12.34, "12.3", "12,3"},
        {"#,##0.#", 12, "12", "12"},
        {"#,##0.#", 0.96, "1", "1"},
        {"#,##0.#", 1234.56, "1,234.6", "1.234,6"},
        {"#.##", 0.5, ".5", ",5"},
        {"'Tot:'0' MB'", 3, "Tot:3 MB", "Tot:3 MB"},
    };
    const UserLocale plain;
    UserLocale german;
    german.ThousandsSeparator = ".";
    german.DecimalSeparator = ",";
    for (const Case& c : cases) {
        EXPECT_EQ(formatWithMask(c.value, c.mask, plain), c.plain) << c.mask << " " << c.value;
        EXPECT_EQ(formatWithMask(c.value, c.mask, german), c.german) << c.mask << " " << c.value;
    }
    // A separator of several bytes, as some locales have (a narrow no-break space).
    UserLocale french;
    french.ThousandsSeparator = "\u202f";
    french.DecimalSeparator = ",";
    EXPECT_EQ(formatWithMask(1234567.25, "#,###,##0.0", french), "1\u202f234\u202f567,3");
}

TEST(NumberMask, RefusesMasksItCannotRead) {
    const UserLocale locale;
    // These have a second decimal point, digits again after a literal, a quote left open, and a
    // grouping comma after the decimal point.
    for (const char* mask : {"0.0.0", "0 \"x\" 0", "\"open", "0.0,0"})
        EXPECT_THROW((void)formatWithMask(1, mask, locale), std::invalid_argument) << mask;
}

} // namespace
} // namespace vorsetta
