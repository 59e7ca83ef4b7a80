/*
 * Checks how numbers, dates and times are written by the separators and formats a UserLocale
 * holds. Most tests fill in the fields by hand, so their results do not depend on the machine,
 * while two take them from the C library through fromSystem. The date tests fix the time zone with
 * a ZoneGuard, which must outlive the calls it is meant for, because TZ belongs to the whole
 * process.
 */
#include "platform/UserLocale.h"

#include "support/Environment.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace vorsetta {
namespace {

// Runs the test body in a fixed time zone (a POSIX rule, so no zone database is needed).
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The old value is copied at once, since setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

TEST(UserLocale, GeneralNumberFormat) {
    UserLocale locale;
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // The precision counts significant digits, and a number that needs more digits before the
    // point gets an exponent. Rounding comes first: 999999999.5 becomes 1000000000, which has ten
    // digits, and so is written 1E9. With three digits, 1536 is 1.536E3 and rounds to 1.54E3.
    for (const Case& c : {Case{0, 9, "0"}, Case{12345, 9, "12345"}, Case{999999999, 9, "999999999"},
                          Case{1e9, 9, "1E9"}, Case{2147483648.0, 9, "2.14748365E9"},
                          Case{999999999.5, 9, "1E9"}, Case{1234567890123.0, 9, "1.23456789E12"},
                          Case{0.5, 9, "0.5"}, Case{0.000001, 9, "1E-6"}, Case{1536, 3, "1.54E3"}})
        EXPECT_EQ(locale.general(c.value, c.precision), c.text) << c.value;
    locale.DecimalSeparator = ",";
    EXPECT_EQ(locale.general(2147483648.0, 9), "2,14748365E9");
}

// Pashto writes its decimal separator as two bytes (U+066B). Its locale is built into a
// temporary folder when the system has none installed.
TEST(UserLocale, GeneralNumberFormatWithAMultiByteSeparator) {
    const test::TempDir locales;
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    test::Environment environment;
    if (std::setlocale(LC_NUMERIC, "ps_AF.UTF-8") == nullptr) {
        const auto built = test::runProcess(
            "/usr/bin/localedef", {"-i", "ps_AF", "-f", "UTF-8", locales / "ps_AF.UTF-8"});
        // The C library looks for locales in the folder LOCPATH names, so it has to be set before
        // setlocale is tried again.
        environment.set("LOCPATH", locales.path().c_str());
        if (built.ExitCode != 0 || std::setlocale(LC_NUMERIC, "ps_AF.UTF-8") == nullptr)
            GTEST_SKIP() << "no ps_AF locale";
    }
    const UserLocale locale = UserLocale::fromSystem();
    // Both texts are made while the Pashto locale is still in force, so that number formatting by
    // the C library meets the two-byte separator as well.
    const std::string general = locale.general(2147483648.0, 9);
    const std::string fraction = locale.general(0.5, 9);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(locale.DecimalSeparator, "\xD9\xAB");
    // The literal is split because a hex escape takes in every hex digit that follows, and the 1
    // would become part of \xAB.
    EXPECT_EQ(general, "2\xD9\xAB"
                       "14748365E9");
    EXPECT_EQ(fraction, "0\xD9\xAB"
                        "5");
}

TEST(UserLocale, GroupedThousands) {
    UserLocale locale;
    EXPECT_EQ(locale.grouped(0), "0");
    EXPECT_EQ(locale.grouped(1024), "1,024");
    // Groups are counted from the right, so only the first may be shorter than three digits.
    EXPECT_EQ(locale.grouped(1234567), "1,234,567");
    locale.ThousandsSeparator = ".";
    EXPECT_EQ(locale.grouped(999999), "999.999");
}

TEST(UserLocale, DatesInLocalTimeAndNoDate) {
    // In a POSIX rule the offset is what must be added to local time to reach UTC, so -9 means
    // nine hours ahead of UTC.
    const ZoneGuard zone("JST-9");
    UserLocale locale;
    locale.ShortDateFormat = "%d/%m/%Y";
    const FileTime evening = fileTimeFromUnix(977428800, 0); // 2000-12-21 20:00 UTC
    EXPECT_EQ(locale.dateText(evening), "22/12/2000");       // already the 22nd in Tokyo
    EXPECT_EQ(locale.dateTimeText(evening), "22/12/2000 05:00");
    EXPECT_EQ(locale.dateText(0), "");
    // FILETIME counts steps of 100 ns from the start of 1601. A day has 24 * 3600 * 10000000 of
    // them, and even 100 days still count as no date.
    EXPECT_EQ(locale.dateText(24ULL * 3600 * 10000000 * 100), ""); // April 1601
}

TEST(UserLocale, TimeOfDayAndTheLastHoursOf1600) {
    const ZoneGuard zone("EST5");
    UserLocale locale;
    locale.ShortTimeFormat = "%I:%M %p";
    const FileTime evening = fileTimeFromUnix(977428800, 0); // 2000-12-21 20:00 UTC
    // Five hours behind UTC, 20:00 becomes 15:00.
    EXPECT_EQ(locale.timeText(evening), "03:00 PM");
    EXPECT_EQ(locale.timeText(0), "");
    // Moments after FILETIME 0 that are still in 1600 in New York are no date either.
    const FileTime firstHour = 3600ULL * 10000000;
    // One hour after the start of 1601 in UTC is 20:00 on 31 December 1600 in this zone.
    EXPECT_EQ(locale.dateText(firstHour), "");
    EXPECT_EQ(locale.dateTimeText(firstHour), "");
    EXPECT_EQ(locale.timeText(firstHour), "");
}

TEST(UserLocale, ShortTimeDropsTheSeconds) {
    struct Case {
        const char* locale;
        const char* shortened;
    };
    // The seconds go together with the separator before them and a unit letter behind them, as in
    // "%Hh%Mm%Ss". The short forms %T and %r are written out first. In "%%S" the percent sign is
    // escaped, so the S is plain text and stays.
    for (const Case& c : {Case{"%H:%M:%S", "%H:%M"}, Case{"%T", "%H:%M"}, Case{"%r", "%I:%M %p"},
                          Case{"%I:%M:%S %p", "%I:%M %p"}, Case{"%H.%M.%S", "%H.%M"},
                          Case{"%Hh%Mm%Ss", "%Hh%Mm"}, Case{"%H:%M", "%H:%M"},
                          Case{"%p %I:%M:%OS", "%p %I:%M"}, Case{"%H:%M:%S %Z%%S", "%H:%M %Z%%S"}})
        EXPECT_EQ(UserLocale::shortTimeFormatOf(c.locale), c.shortened) << c.locale;
}

TEST(UserLocale, TheCLocale) {
    const UserLocale locale = UserLocale::fromSystem(); // tests run in the "C" locale
    EXPECT_EQ(locale.DecimalSeparator, ".");
    // The "C" locale has no thousands separator, unlike a UserLocale made by hand, which starts
    // with a comma.
    EXPECT_EQ(locale.ThousandsSeparator, "");
    EXPECT_EQ(locale.ShortDateFormat, "%m/%d/%y");
    EXPECT_EQ(locale.ShortTimeFormat, "%H:%M");
}

} // namespace
} // namespace vorsetta
