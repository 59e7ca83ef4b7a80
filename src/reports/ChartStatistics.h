#pragma once

#include "reports/Chart.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vorsetta {

struct TDirInfo;
struct TFileInfo;

// The statistics of the Charts page as data: each builder fills the series of its chart
// from the model, and the chart widget, the pictures and the tests all read the same
// points. The window adds the frame around them (wait cursor, the chart's page, the
// message box).

// What a builder did.
enum class ChartOutcome : std::int8_t {
    Untouched,     // its guard failed: nothing changed, the previous chart stays
    Shown,         // the chart was filled and is shown
    Hidden,        // the chart's page comes to the front with the chart hidden
    NothingToCount // as Hidden, and the user is told kNothingToCount
};

inline constexpr std::string_view kNothingToCount =
    "Please check at least one not empty directory to have a graphic.";

// Colours of the Space Pie slices, used in turn.
extern const std::array<Rgb, 48> PieColors;
inline constexpr std::array<std::string_view, 7> ClusterLabels = {
    "Actual", "2K", "4K (FAT32)", "8K", "16K", "32K", "64K"};
inline constexpr std::array<std::string_view, 10> SizeClassLabels = {
    "Up to 1K",    "1K - 4K",     "4K - 16K",  "16K - 64K", "64K - 128K",
    "128K - 256K", "256K - 512K", "512K - 1M", "1M - 4M",   "over 4M"};
inline constexpr std::array<std::string_view, 8> AgeClassLabels = {
    "a week", "a month",   "three month", "six month",
    "a year", "two years", "five years",  "more..."};
inline constexpr std::array<std::string_view, 4> AttributeLabels = {"System", "Hidden", "Archive",
                                                                    "ReadOnly"};

// For Space Pie, Space Bar and Duplicate Bar: entry k is the node that point k stands for.
// Entries past kChartNodeSlots are never written; the drill-down reads no further.
using ChartNodes = std::vector<const TDirInfo*>;
inline constexpr std::size_t kChartNodeSlots = 1001;

// The free bytes of a drive, or nothing when the system cannot tell.
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const TDirInfo& drive)>;

// "Statistic for directory: " and the node's caption, its letters a to z in upper case.
[[nodiscard]] std::string directoryTitle(const TDirInfo& node);

// The selected-directory statistics (Chart1, Chart2, Chart8, Chart5). `selected` may be
// null. A child counts on its own above 2 % (pie) or 1 % (bars) of the directory's size.
ChartOutcome ChartSpacePie(Chart& chart, const TDirInfo* selected, ChartNodes& nodes,
                           const FreeSpaceQuery& freeSpace);
ChartOutcome ChartSpaceBar(Chart& chart, const TDirInfo* selected, ChartNodes& nodes);
ChartOutcome ChartDoubleBar(Chart& chart, const TDirInfo* selected, ChartNodes& nodes);
ChartOutcome ChartWasteIf(Chart& chart, const TDirInfo* selected);

// Where a double click on point `point` of a drill-down chart leads: the node the point
// stands for, or, off the points (-1 or past the slots), the parent of `selected`. Null when
// the selection stays where it is.
[[nodiscard]] const TDirInfo* drillTarget(int point, const ChartNodes& nodes,
                                          const TDirInfo* selected);

// The statistics over the files of marked directories (Chart3, Chart4, Chart6, Chart7).
// Mode 1 counts files, mode 2 adds their bytes.
ChartOutcome ChartSizeBar(Chart& chart, const std::vector<TFileInfo*>& files, int mode);
// `today` is the local calendar date as a day number (see dayNumber).
ChartOutcome ChartDate(Chart& chart, const std::vector<TFileInfo*>& files, std::int64_t today);
ChartOutcome ChartAttribute(Chart& chart, const TDirInfo* selected,
                            const std::vector<TFileInfo*>& files);

// What File Type tells the window while it works: the step for status panel 1, and a pump
// called before every file it counts.
struct ChartTypeProgress {
    std::function<void(std::string_view step)> Step;
    std::function<void()> Pump;
};
// Sorts `files` in place by extension (case of a to z ignored; equal extensions keep their
// order) and counts them by type; small types are carried into the type that follows.
ChartOutcome ChartType(Chart& chart, std::vector<TFileInfo*>& files, int mode,
                       const ChartTypeProgress& progress);

// The extension of a name: from its last dot, the dot included; empty without a dot.
[[nodiscard]] std::string_view extensionOf(std::string_view name);
// Sorts by extensionOf, a to z counting as A to Z, stably.
void sortByExtension(std::vector<TFileInfo*>& files);

// Days from 1601-01-01 to the UTC date of `time`.
[[nodiscard]] std::int64_t dayNumber(std::uint64_t time);
// The day number of today's local date.
[[nodiscard]] std::int64_t localToday();

} // namespace vorsetta
