/*
 * Turns the model's directories into a page of plain text lines in fixed-width columns.
 * HintPage::build starts from an empty page and hands it to one filler per tab, which sets the
 * explanation and then appends the table rows. Days are counted from 1601 on both sides, so the
 * caller's local date and a directory's access time can be subtracted directly. No page is kept
 * here, so each call walks the model again.
 */
#include "hunt/HintPage.h"

#include "model/SpaceModel.h"
#include "platform/TextColumns.h"
#include "platform/UserLocale.h"

#include <ctime>

namespace vorsetta {

namespace {

// A FILETIME tick is 100 ns, so a day is 86400 * 10000000 ticks.
constexpr std::int64_t kTicksPerDay = 864000000000LL;
// The epoch falls on a midnight, so the division is exact.
constexpr std::int64_t kDaysFrom1601To1970 =
    static_cast<std::int64_t>(kUnixEpochTicks) / kTicksPerDay;
constexpr std::uint64_t kWastingMinimum = 500000;
constexpr std::int64_t kLowUseDays = 30;

void wastingSpace(const SpaceModel& model, const UserLocale& locale, HintPage& page) {
    page.Explanation = {
        "The following directories are wasting big space.",
        "If you can move these directories onto a disk which has smaller cluster size you can "
        "save space.",
        "If you have a 2MB directory wasting space on a disk with 16K cluster size and you move "
        "it onto a disk with 8K cluster size you will likely gain 1MB.",
        "Beware: You must check on your own, manually, to see if any of these directories can "
        "be moved!",
        "Sometimes you will need to uninstall and reinstall the whole application in order to "
        "move it's directories; other times you can move them while still within the "
        "application (such as, MSIE Tempory Internet directories).",
    };
    page.Table.push_back(filledLeft("Used", 9) + "  " + filledLeft("Wasted", 9) +
                         "  Directory Name");
    model.forEachNode([&](TDirInfo& dir) {
        // Both tests are strict: of 1200000 bytes, 600000 wasted is left out and 600001 is listed.
        // With 800000 bytes, 450000 wasted passes the half test but not the minimum.
        const std::uint64_t waste = dir.Waste[0];
        // Above half the size, compared without rounding.
        if (waste > kWastingMinimum && 2 * waste > dir.Size)
            page.Table.push_back(
                filledLeft(locale.general(static_cast<double>(dir.Size), 9), 9) + "  " +
                filledLeft(locale.general(static_cast<double>(waste), 9), 9) + "  " + dir.Path());
    });
}

void duplicated(const SpaceModel& model, HintPage& page) {
    page.Explanation = {
        "The following directories contain only duplicated files.",
        "This does not necessarily mean you can delete these directories - sometimes it is "
        "normal to have a totally duplicated directory (as windows Sysbckup).",
        "FULLY DUPLICATED doesn't mean there is another directory with the same files, but "
        "means all the files in that directory are duplicated somewhere else on the scanned "
        "drives.",
    };
    // This table has no header line, so an empty list leaves it empty.
    for (const TDirInfo* dir : model.DuplicatedDirs)
        page.Table.push_back(dir->Path());
}

void lowUse(const SpaceModel& model, std::int64_t today, HintPage& page) {
    page.Explanation = {
        "The following directories have not been accessed for a long time.",
        "This list is a good starting point to hunt for unused applications. If you don't "
        "access any file within a product's directory may be you don't really need it ?",
    };
    page.Table.push_back("   Days From");
    // The width of 12 must match that of the rows below, or the day counts no longer stand under
    // their heading.
    page.Table.push_back(filledLeft("Last Access", 12) + "   Directory Name");
    model.forEachNode([&](TDirInfo& dir) {
        // This return leaves only the lambda, so the walk goes on with the next directory.
        if (dir.Level < 2 || dir.Size == 0)
            return;
        // The difference is signed, so an access date after today gives a negative count and is
        // not listed. Exactly 30 days is not listed either; 31 is.
        const std::int64_t days = today - HintPage::dayNumber(dir.LastAccess);
        if (days > kLowUseDays)
            page.Table.push_back(filledLeft(std::to_string(days), 12) + "   " + dir.Path());
    });
}

} // namespace

std::string_view HintPage::caption(int tab) {
    switch (tab) {
    case WastingSpace:
        return " Wasting Space Directory ";
    case Duplicated:
        return " Duplicated Directory ";
    case LowUse:
        return " Low Use Directory ";
    default:
        return {};
    }
}

HintPage HintPage::build(const SpaceModel& model, int tab, const UserLocale& locale,
                         std::int64_t today) {
    HintPage page;
    switch (tab) {
    case WastingSpace:
        wastingSpace(model, locale, page);
        break;
    case Duplicated:
        duplicated(model, page);
        break;
    case LowUse:
        lowUse(model, today, page);
        break;
    // An unknown tab is no error: the page comes back with no explanation and no table, as its
    // caption comes back empty.
    default:
        break;
    }
    return page;
}

// The division drops the time of day, so all times within one UTC date give the same number: one
// and a half days of ticks give 1.
std::int64_t HintPage::dayNumber(FileTime time) {
    return static_cast<std::int64_t>(time / static_cast<std::uint64_t>(kTicksPerDay));
}

std::int64_t HintPage::localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding the zone's offset to UTC makes the division below split at local midnight: at 23:30
    // UTC with an offset of 3600 the result is already the next day.
    const std::int64_t localSeconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
    std::int64_t days = localSeconds / 86400;
    // Integer division rounds toward zero, so a moment before 1970 needs one day less: -1 second
    // divides to 0 and becomes day -1.
    if (localSeconds % 86400 < 0)
        --days;
    return days + kDaysFrom1601To1970;
}

} // namespace vorsetta
