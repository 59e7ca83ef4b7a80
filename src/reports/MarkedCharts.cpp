// The statistics over every file of the marked directories: File Size, File Date, File Type
// and File Attribute.
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/AsciiCase.h"
#include "reports/ChartStatistics.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <unordered_map>

namespace vorsetta {

namespace {

// 86,400 seconds of 10,000,000 ticks each, a tick being 100 nanoseconds.
constexpr std::uint64_t kTicksPerDay = 864000000000ULL;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is taken to start in March, which puts the leap day at its end; January and
    // February belong to the year before. 1970-01-01 gives year 1969, era 4, yoe 369, doy 306 and
    // doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Day numbers count from 1601-01-01.
const std::int64_t kDay1970 = daysFromCivil(1970, 1, 1) - daysFromCivil(1601, 1, 1);

int sizeClass(std::uint64_t bytes) {
    static constexpr std::array<std::uint64_t, 9> kBounds = {
        1000, 4000, 16000, 64000, 128000, 256000, 512000, 1000000, 4000000};
    // Finds the first bound above the size, so a size equal to a bound falls in the next class:
    // 999 gives 0, 1000 gives 1, and 4000000 gives 9, the last label.
    const auto* found = std::upper_bound(kBounds.begin(), kBounds.end(), bytes);
    return static_cast<int>(found - kBounds.begin());
}

int ageClass(std::int64_t days) {
    static constexpr std::array<std::int64_t, 7> kLast = {7, 30, 90, 180, 365, 730, 1825};
    // A date after today goes to the last class, together with those older than 1825 days.
    if (days < 0)
        return 7;
    // Finds the first limit not below the age, so a limit belongs to its own class: 7 days gives
    // 0, 8 days gives 1.
    const auto* found = std::lower_bound(kLast.begin(), kLast.end(), days);
    return static_cast<int>(found - kLast.begin());
}

// Starts a marked-directory chart: hidden, its series cleared.
void startMarked(Chart& chart) {
    // Clearing comes before any counting, so a chart that ends with nothing to count keeps no old
    // points.
    chart.Visible = false;
    for (ChartSeries& series : chart.Series)
        series.clear();
}

ChartOutcome finishMarked(Chart& chart, bool nothing) {
    chart.Visible = !nothing;
    return nothing ? ChartOutcome::NothingToCount : ChartOutcome::Shown;
}

// A slot of File Type: the files of one type, and of the small types carried into it.
struct TypeSlot {
    std::string Name; // the extension in upper case, its dot included
    std::uint64_t Count = 0;
    std::uint64_t Size = 0;
    std::uint64_t Waste = 0;
};

} // namespace

std::int64_t dayNumber(std::uint64_t time) {
    return static_cast<std::int64_t>(time / kTicksPerDay);
}

std::int64_t localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0. Adding kDay1970 moves the result to the 1601
    // base of dayNumber, so that the two can be subtracted.
    return daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday)) +
           kDay1970;
}

ChartOutcome ChartSizeBar(Chart& chart, const std::vector<TFileInfo*>& files, int mode) {
    startMarked(chart);
    std::array<std::uint64_t, SizeClassLabels.size()> counts{};
    std::array<double, SizeClassLabels.size()> sums{};
    for (const TFileInfo* file : files) {
        if (!file->Dir->Marked)
            continue;
        const auto k = static_cast<std::size_t>(sizeClass(file->Size));
        ++counts[k];
        sums[k] += static_cast<double>(file->Size);
    }
    double total = 0;
    // With bytes added up, marked files that are all empty also give a total of 0, and the user is
    // told there is nothing to count.
    for (std::size_t k = 0; k < counts.size(); ++k)
        total += mode == 1 ? static_cast<double>(counts[k]) : sums[k];
    if (total == 0)
        return finishMarked(chart, true);
    ChartSeries& bars = chart.series("Series2");
    // Classes without files get their bar of 0 too, so the ten labels keep their places.
    for (std::size_t k = 0; k < counts.size(); ++k)
        bars.add(mode == 1 ? static_cast<double>(counts[k]) : sums[k], SizeClassLabels[k]);
    return finishMarked(chart, false);
}

ChartOutcome ChartDate(Chart& chart, const std::vector<TFileInfo*>& files, std::int64_t today) {
    startMarked(chart);
    // Rows: creation, update, access.
    std::array<std::array<std::uint64_t, AgeClassLabels.size()>, 3> rows{};
    for (const TFileInfo* file : files) {
        if (!file->Dir->Marked)
            continue;
        const std::array<FileTime, 3> times = {file->Created, file->LastWrite, file->LastAccess};
        // Each marked file adds one to every row, so the rows have equal totals and the first can
        // serve as the divisor for all three.
        for (std::size_t row = 0; row < rows.size(); ++row)
            ++rows[row][static_cast<std::size_t>(ageClass(today - dayNumber(times[row])))];
    }
    std::uint64_t total = 0;
    for (const std::uint64_t count : rows[0])
        total += count;
    if (total == 0)
        return finishMarked(chart, true);
    const std::array<ChartSeries*, 3> series = {&chart.series("Series3"), &chart.series("Series4"),
                                                &chart.series("Series5")};
    for (std::size_t k = 0; k < AgeClassLabels.size(); ++k) {
        // Shares are in percent of the marked files: 1 file of 4 gives 25, and each series adds up
        // to 100 apart from rounding.
        for (std::size_t row = 0; row < rows.size(); ++row)
            series[row]->add(static_cast<double>(rows[row][k]) * 100.0 / static_cast<double>(total),
                             AgeClassLabels[k]);
    }
    return finishMarked(chart, false);
}

ChartOutcome ChartAttribute(Chart& chart, const TDirInfo* selected,
                            const std::vector<TFileInfo*>& files) {
    // The selection only decides whether the chart is touched; the counts come from the marked
    // directories.
    if (selected == nullptr || !selected->Scanned)
        return ChartOutcome::Untouched;
    startMarked(chart);
    // The order must match AttributeLabels, as bits and labels are paired by index.
    static constexpr std::array<std::uint32_t, 4> kBits = {kAttrSystem, kAttrHidden, kAttrArchive,
                                                           kAttrReadOnly};
    std::array<std::uint64_t, 4> counts{};
    for (const TFileInfo* file : files) {
        if (!file->Dir->Marked)
            continue;
        // A file with several of these attributes counts once for each, so the bars can add up to
        // more than the number of files.
        for (std::size_t k = 0; k < kBits.size(); ++k)
            counts[k] += (file->Attributes & kBits[k]) != 0 ? 1 : 0;
    }
    ChartSeries& bars = chart.series("Series10");
    for (std::size_t k = 0; k < counts.size(); ++k)
        bars.add(static_cast<double>(counts[k]), AttributeLabels[k]);
    return finishMarked(chart, false);
}

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // "a.tar.gz" gives ".gz", and a name that starts with its only dot is returned whole. The
    // result is a view into the name and lasts no longer than it.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

void sortByExtension(std::vector<TFileInfo*>& files) {
    // A million files hold a few thousand extensions: each file is given the number of its
    // extension once, the extensions are sorted, and the files are distributed by a stable
    // counting sort, in place of a million string comparisons per pass of a comparison sort.
    std::unordered_map<std::string_view, std::uint32_t, FoldedHash, FoldedEqual> ids;
    std::vector<std::string_view> names;
    std::vector<std::uint32_t> idOf(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string_view extension = extensionOf(files[i]->Name.view());
        // An extension gets the next free number the first time it is seen. The folded hash and
        // equality let ".TXT" and ".txt" share one, and names keeps the first spelling.
        const auto [it, added] =
            ids.try_emplace(extension, static_cast<std::uint32_t>(names.size()));
        if (added)
            names.push_back(extension);
        idOf[i] = it->second;
    }
    std::vector<std::uint32_t> order(names.size());
    for (std::uint32_t id = 0; id < order.size(); ++id)
        order[id] = id;
    // The names are already distinct apart from case, so no ties arise and an unstable sort is
    // enough.
    std::sort(order.begin(), order.end(), [&names](std::uint32_t a, std::uint32_t b) {
        return compareIgnoringCase(names[a], names[b]) < 0;
    });
    // Counts are stored one place up, so that the running sum turns start[r] into the first
    // position of rank r. Files of ranks 1, 0, 1 give 0, 1, 3 and go to positions 1, 0 and 2.
    std::vector<std::size_t> start(names.size() + 1, 0);
    std::vector<std::uint32_t> rank(names.size());
    for (std::uint32_t r = 0; r < order.size(); ++r)
        rank[order[r]] = r;
    for (const std::uint32_t id : idOf)
        ++start[rank[id] + 1];
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<TFileInfo*> sorted(files.size());
    // Going through the files in their old order, with each position moved on after use, keeps
    // equal extensions in that order.
    for (std::size_t i = 0; i < files.size(); ++i)
        sorted[start[rank[idOf[i]]]++] = files[i];
    files = std::move(sorted);
}

ChartOutcome ChartType(Chart& chart, std::vector<TFileInfo*>& files, int mode,
                       const ChartTypeProgress& progress) {
    const auto step = [&progress](std::string_view text) {
        if (progress.Step)
            progress.Step(text);
    };
    chart.Visible = false;
    ChartSeries& used = chart.series("Series9");
    ChartSeries& wasted = chart.series("Series8");
    used.clear();
    wasted.clear();
    wasted.Active = mode != 1;
    used.Title = mode == 1 ? "File Count" : "Used Space";
    if (mode != 1)
        wasted.Title = "Wasted Space";
    chart.LegendVisible = mode != 1;

    step("Sorting...");
    if (progress.Pump)
        progress.Pump();
    sortByExtension(files);
    step("Calculating...");
    if (progress.Pump)
        progress.Pump();

    // The 2 % thresholds need the totals of all marked files, so these are gathered in a pass of
    // their own before any type is closed.
    std::uint64_t marked = 0;
    double bytes = 0;
    for (const TFileInfo* file : files) {
        if (file->Dir->Marked) {
            ++marked;
            bytes += static_cast<double>(file->Size) + file->Waste();
        }
    }
    const double countThreshold = 0.02 * static_cast<double>(marked);
    const double sizeThreshold = 0.02 * bytes;
    const auto exceeds = [&](const TypeSlot& slot) {
        return mode == 1 ? static_cast<double>(slot.Count) > countThreshold
                         : static_cast<double>(slot.Size + slot.Waste) > sizeThreshold;
    };

    std::vector<TypeSlot> slots;
    TypeSlot pending;
    for (const TFileInfo* file : files) {
        // The loop holds iterators into files while the pump runs, so the pump must not change
        // that vector.
        if (progress.Pump)
            progress.Pump();
        if (!file->Dir->Marked)
            continue;
        const std::string_view extension = extensionOf(file->Name.view());
        // The sort has put each type in one run, so a new extension ends the run before it. With
        // 100 files, 1 of .a, 1 of .b and 98 of .c, the threshold is 2: .a is carried into .b, and
        // their 2 into .c, which ends with 100.
        if (!equalsIgnoringCase(extension, pending.Name)) {
            if (!pending.Name.empty() && exceeds(pending)) {
                slots.push_back(std::move(pending));
                // Moving only copies the counters, so without this reset the next type would begin
                // with the counts just stored.
                pending = TypeSlot{};
            }
            // When the old run was not stored, only the name changes here and its counts stay:
            // this is how a small type is carried on.
            pending.Name = toUpperAscii(extension);
        }
        ++pending.Count;
        pending.Size += file->Size;
        pending.Waste += file->Waste();
    }
    // The last run is kept whatever its share, so that every counted file is on the chart.
    if (pending.Count > 0)
        slots.push_back(std::move(pending));

    double total = 0;
    for (const TypeSlot& slot : slots)
        total += static_cast<double>(mode == 1 ? slot.Count : slot.Size);
    if (total == 0) {
        step("");
        return ChartOutcome::NothingToCount;
    }
    for (const TypeSlot& slot : slots) {
        // A type whose files are all empty has no length to draw when bytes are shown, so it gets
        // no bar, whatever its waste.
        if ((mode == 1 ? slot.Count : slot.Size) == 0)
            continue;
        std::string label = slot.Name.starts_with('.') ? slot.Name.substr(1) : slot.Name;
        if (label.size() > 99) {
            // Cut at a character's start, so a UTF-8 name keeps whole characters.
            std::size_t cut = 99;
            // Bytes of the form 10xxxxxx continue a character. One that takes bytes 98 and 99 is
            // dropped whole, and the label ends after 98 bytes.
            while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0U) == 0x80U)
                --cut;
            label.resize(cut);
        }
        if (mode == 1) {
            used.add(static_cast<double>(slot.Count), label);
        } else {
            used.add(static_cast<double>(slot.Size), label);
            wasted.add(static_cast<double>(slot.Waste), label);
        }
    }
    step("");
    chart.Visible = true;
    return ChartOutcome::Shown;
}

} // namespace vorsetta
