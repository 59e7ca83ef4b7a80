// The statistics of the selected directory: Space Pie, Space Bar, Duplicate Bar, Waste If,
// and the drill-down of the first three.
#include "model/NodeMarks.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"
#include "reports/ChartStatistics.h"

namespace vorsetta {

namespace {

// Null is tested before the field is read, so a builder may dereference the node once this returns
// true.
bool scannedSelection(const TDirInfo* selected) {
    return selected != nullptr && selected->Scanned;
}

// Grows the list with null entries up to the point. Points 0 to 1000 are kept; a later one is
// dropped, and drillTarget then treats it as lying off the points.
void recordNode(ChartNodes& nodes, std::size_t point, const TDirInfo& node) {
    if (point >= kChartNodeSlots)
        return;
    if (nodes.size() <= point)
        nodes.resize(point + 1, nullptr);
    nodes[point] = &node;
}

// Each of two stacked series gets one bar per point; the node of the bar is recorded at its
// index.
struct StackedBars {
    // These refer to the chart's series and the caller's list, so a StackedBars must not outlive
    // either of them.
    ChartSeries& First;
    ChartSeries& Second;
    ChartNodes& Nodes;

    void add(double first, std::string_view label, double second, const TDirInfo& node) const {
        // The size before the add is the index the new bar will get, so the node has to be
        // recorded first.
        recordNode(Nodes, First.Points.size(), node);
        First.add(first, label);
        Second.add(second, "");
    }
};

// The common start of a drill-down chart: its two series cleared and titled.
StackedBars startStacked(Chart& chart, std::string_view first, std::string_view firstTitle,
                         std::string_view second, std::string_view secondTitle,
                         const TDirInfo& selected, ChartNodes& nodes) {
    // The chart stays hidden while it is half filled; the builder shows it again after its last
    // bar.
    chart.Visible = false;
    chart.Title = directoryTitle(selected);
    ChartSeries& a = chart.series(first);
    ChartSeries& b = chart.series(second);
    a.clear();
    b.clear();
    a.Title = firstTitle;
    b.Title = secondTitle;
    // Node entries are matched to bars by index alone, so the list is emptied together with the
    // series.
    nodes.clear();
    return {a, b, nodes};
}

// The callers pass a positive part. A whole of zero then gives infinity, which passes their
// threshold tests, where integer arithmetic would trap.
double percentOf(double part, double whole) {
    return part * 100.0 / whole;
}

} // namespace

// Twelve colours four times over, with the last three in another order in the first row: slice 9
// is navy, slice 21 green. Slice 48 starts again at lime.
const std::array<Rgb, 48> PieColors = {
    kLime, kRed, kTeal, kYellow, kBlue, kFuchsia, kAqua, kOlive, kWhite, kNavy,  kSilver, kGreen,
    kLime, kRed, kTeal, kYellow, kBlue, kFuchsia, kAqua, kOlive, kWhite, kGreen, kNavy,   kSilver,
    kLime, kRed, kTeal, kYellow, kBlue, kFuchsia, kAqua, kOlive, kWhite, kGreen, kNavy,   kSilver,
    kLime, kRed, kTeal, kYellow, kBlue, kFuchsia, kAqua, kOlive, kWhite, kGreen, kNavy,   kSilver,
};

std::string directoryTitle(const TDirInfo& node) {
    return "Statistic for directory: " + toUpperAscii(node.Text);
}

// For sizes 600, 20 and 15 in a directory of 1000, only the first gets its own slice: 20 is
// exactly 2 %, not above it. "Other Dir" then takes 35 and "Files" the remaining 365.
ChartOutcome ChartSpacePie(Chart& chart, const TDirInfo* selected, ChartNodes& nodes,
                           const FreeSpaceQuery& freeSpace) {
    if (!scannedSelection(selected))
        return ChartOutcome::Untouched;
    const TDirInfo& dir = *selected;
    const auto total = static_cast<double>(dir.Size);
    chart.Visible = false;
    chart.Title = directoryTitle(dir);
    ChartSeries& pie = chart.series("Series1");
    pie.clear();
    nodes.clear();
    const auto slice = [&](double value, std::string_view label, const TDirInfo& node) {
        // Taken before the slice is added, so that colour and node both go by the slice's own
        // index.
        const std::size_t k = pie.Points.size();
        pie.addPie(value, label, PieColors[k % PieColors.size()]);
        recordNode(nodes, k, node);
    };

    // Only a root shows free and wasted space. Both slices stand for the root itself. Without a
    // query, or without an answer from it, the free slice is left out; an answer of 0 still adds
    // one.
    if (dir.isRoot()) {
        if (const std::optional<std::uint64_t> free = freeSpace ? freeSpace(dir) : std::nullopt)
            slice(static_cast<double>(*free), "Free Space", dir);
        if (dir.Waste[0] > 0)
            slice(static_cast<double>(dir.Waste[0]), "Wasted", dir);
    }
    double children = 0;
    double others = 0;
    for (const auto& child : dir.Children) {
        const auto size = static_cast<double>(child->Size);
        // Small children count here too, so that what is left of the total is only what no child
        // accounts for.
        children += size;
        if (size > 0 && percentOf(size, total) > 2)
            slice(size, child->Text, *child);
        else if (size > 0)
            others += size;
    }
    if (others > 0)
        slice(others, "Other Dir", dir);
    // Byte counts and their sums are exact in a double up to 2^53, so this comparison needs no
    // tolerance below that.
    if (children != total)
        slice(total - children, "Files", dir);
    chart.Visible = true;
    return ChartOutcome::Shown;
}

ChartOutcome ChartSpaceBar(Chart& chart, const TDirInfo* selected, ChartNodes& nodes) {
    if (!scannedSelection(selected))
        return ChartOutcome::Untouched;
    const TDirInfo& dir = *selected;
    const auto total = static_cast<double>(dir.Size);
    const StackedBars bars = startStacked(chart, "HorizBarSeries1", "Used Space", "HorizBarSeries2",
                                          "Wasted Space", dir, nodes);
    double othersSize = 0;
    double othersWaste = 0;
    double sizeSum = 0;
    double wasteSum = 0;
    for (const auto& child : dir.Children) {
        const auto size = static_cast<double>(child->Size);
        const auto waste = static_cast<double>(child->Waste[0]);
        // Waste counts towards the share although the total is size alone: in a directory of 1000,
        // a child of 8 bytes with 4 wasted reaches 1.2 % and gets its own bar.
        if (size > 0 && percentOf(size + waste, total) > 1) {
            bars.add(size, child->Text, waste, *child);
        } else if (size > 0) {
            othersSize += size;
            othersWaste += waste;
        }
        // Both sums also take in children of size 0, which get no bar, so their waste is not
        // charged to "Files" below.
        sizeSum += size;
        wasteSum += waste;
    }
    if (othersSize > 0)
        bars.add(othersSize, "Other Dir", othersWaste, dir);
    if (sizeSum != total)
        bars.add(total - sizeSum, "Files", static_cast<double>(dir.Waste[0]) - wasteSum, dir);
    chart.Visible = true;
    return ChartOutcome::Shown;
}

ChartOutcome ChartDoubleBar(Chart& chart, const TDirInfo* selected, ChartNodes& nodes) {
    if (!scannedSelection(selected))
        return ChartOutcome::Untouched;
    const TDirInfo& dir = *selected;
    const auto total = static_cast<double>(dir.Size);
    const StackedBars bars = startStacked(chart, "HorizBarSeries3", "Duplicated files",
                                          "HorizBarSeries4", "Non-duplicated files", dir, nodes);
    double othersSize = 0;
    double othersDuplicates = 0;
    double sizeSum = 0;
    for (const auto& child : dir.Children) {
        const auto size = static_cast<double>(child->Size);
        if (size <= 0)
            continue;
        // The duplicate bytes are one part of the bar and the rest of the size the other: a child
        // of 500 with 200 duplicated gives 200 and 300.
        const auto duplicates = static_cast<double>(SumdSize(*child));
        if (percentOf(size, total) > 1) {
            bars.add(duplicates, child->Text, size - duplicates, *child);
        } else {
            othersSize += size;
            othersDuplicates += duplicates;
        }
        sizeSum += size;
    }
    if (othersSize > 0)
        bars.add(othersDuplicates, "Other Dir", othersSize - othersDuplicates, dir);
    if (sizeSum != total) {
        // DupSize is used as the duplicate part of what the children leave over, so the two parts
        // of the "Files" bar add up to total - sizeSum.
        const auto own = static_cast<double>(dir.DupSize);
        bars.add(own, "Files", (total - sizeSum) - own, dir);
    }
    chart.Visible = true;
    return ChartOutcome::Shown;
}

ChartOutcome ChartWasteIf(Chart& chart, const TDirInfo* selected) {
    // Hidden before the guard, unlike in the other builders: a selection without figures takes the
    // old chart away. Its old points stay in the series, unseen.
    chart.Visible = false;
    if (!scannedSelection(selected) || selected->Size == 0 || selected->CompressedOrRemote)
        return ChartOutcome::Hidden;
    ChartSeries& wasted = chart.series("Series6");
    ChartSeries& difference = chart.series("Series7");
    wasted.clear();
    difference.clear();
    chart.Title = directoryTitle(*selected);
    const WasteArray& waste = selected->Waste;
    for (std::size_t i = 0; i < ClusterLabels.size(); ++i) {
        wasted.add(static_cast<double>(waste[i]), ClusterLabels[i]);
        // Each side is converted before subtracting, so a cluster size that wastes less gives a
        // negative value: 100 against an actual 300 gives -200. The first difference is 0, as
        // entry 0 is compared with itself.
        difference.add(static_cast<double>(waste[i]) - static_cast<double>(waste[0]),
                       ClusterLabels[i]);
    }
    chart.Visible = true;
    return ChartOutcome::Shown;
}

const TDirInfo* drillTarget(int point, const ChartNodes& nodes, const TDirInfo* selected) {
    // The sign is tested before the cast. A null entry counts as off the points. A slice such as
    // "Files" was recorded with the selected directory, so it returns that same directory.
    if (point >= 0 && static_cast<std::size_t>(point) < nodes.size() &&
        nodes[static_cast<std::size_t>(point)] != nullptr)
        return nodes[static_cast<std::size_t>(point)];
    return selected != nullptr ? selected->Parent : nullptr;
}

} // namespace vorsetta
