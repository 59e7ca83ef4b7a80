/*
 * Builds small directory trees on disk, scans them and compares what the chart functions write
 * into a chart with values worked out by hand. Each test takes a chart from designCharts(), hands
 * it with the scanned records to a Chart... function, and checks the returned ChartOutcome as well
 * as the points, titles and visibility left behind. The directory charts also fill a ChartNodes
 * list that runs parallel to their points, and drillTarget reads that list afterwards. Files must
 * exist before scan(), while marks, dates and flags are set on the records after it.
 */
#include "reports/ChartStatistics.h"

#include "hunt/DuplicatePhase.h"
#include "hunt/HuntContext.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vorsetta {
namespace {

using Bars = std::vector<std::pair<std::string, double>>;

// Keeps label and value only, so a whole series compares in one expression; colours have to be
// checked separately.
Bars pointsOf(const ChartSeries& series) {
    Bars result;
    for (const ChartPoint& point : series.Points)
        result.emplace_back(point.Label, point.Value);
    return result;
}

// Returns a copy, so what one test writes into its chart does not reach the next call. An unknown
// name throws instead of yielding an empty chart that could pass some checks.
Chart designChart(std::string_view name) {
    for (Chart& chart : designCharts()) {
        if (chart.Name == name)
            return chart;
    }
    throw std::out_of_range(std::string(name));
}

// A root of 100 units of one cluster each, so that no file leaves slack: big/ holds 70 (35
// of them in big/inner/), two/ 2 (exactly 2 %), one/ 1 (exactly 1 %), empty/ nothing, and
// the root's own file 27.
class DirectoryChartsTest : public ::testing::Test, protected test::ScannedTree {
protected:
    // Scans twice because the file sizes depend on the cluster size, which is known only once a
    // scan has run. The second pass measures the real tree: 35 + 35 + 2 + 1 + 27 = 100 units, so
    // units and percentages are the same number.
    void SetUp() override {
        tmp.dir("empty");
        tmp.file("two/f", 1); // sized after the scan tells the cluster
        scan();
        unit = static_cast<std::uint64_t>(dir("")->ClusterSize);
        ASSERT_GT(unit, 0U);
        // These two files share size and default fill, which makes them the tree's only
        // duplicates. The other three differ in size and in fill character.
        tmp.file("big/d1", 35 * unit);
        tmp.file("big/inner/d2", 35 * unit);
        tmp.file("two/f", 2 * unit, 'a');
        tmp.file("one/f", 1 * unit, 'b');
        tmp.file("own", 27 * unit, 'c');
        scan();
        // Fetched after the second scan, whose sizes all the tests rely on.
        root = dir("");
        ASSERT_EQ(root->Size, 100 * unit);
    }

    // Chart values are doubles, so expected values are given as doubles too.
    [[nodiscard]] double units(double n) const { return n * static_cast<double>(unit); }

    std::uint64_t unit = 0;
    TDirInfo* root = nullptr;
    // Filled by the chart functions with one directory for each slice or bar; the index of a point
    // is the index of its node.
    ChartNodes nodes;
};

TEST_F(DirectoryChartsTest, SpacePieOfADriveStartsWithFreeAndWastedThenChildrenAboveTwoPercent) {
    Chart chart = designChart("Chart1");
    // A fixed answer in place of the real volume's free space, which would change from run to run.
    const FreeSpaceQuery free = [](const TDirInfo&) { return std::optional<std::uint64_t>(123); };
    ASSERT_EQ(ChartSpacePie(chart, root, nodes, free), ChartOutcome::Shown);
    // A reference into the chart, so the checks further down see what the later calls put in its
    // place.
    const ChartSeries& pie = chart.Series[0];
    // two/ at exactly 2 % and one/ at 1 % both go to "Other Dir"; empty/ counts nowhere.
    EXPECT_EQ(pointsOf(pie), (Bars{{"Free Space", 123},
                                   {"Wasted", static_cast<double>(root->Waste[0])},
                                   {"big", units(70)},
                                   {"Other Dir", units(3)},
                                   {"Files", units(27)}}));
    // Slices that stand for no single child, here Free Space, Wasted, Other Dir and Files, lead
    // back to the charted directory itself.
    EXPECT_EQ(nodes, (ChartNodes{root, root, dir("big"), root, root}));
    for (std::size_t k = 0; k < pie.Points.size(); ++k)
        EXPECT_EQ(pie.Points[k].Color, PieColors[k]);
    EXPECT_TRUE(chart.Visible);
    EXPECT_EQ(chart.Title, "Statistic for directory: " + toUpperAscii(root->Text));

    // Without free-space figures the slice is left out; below a drive there is neither.
    ASSERT_EQ(ChartSpacePie(chart, root, nodes, nullptr), ChartOutcome::Shown);
    EXPECT_EQ(pie.Points.front().Label, "Wasted");
    // The free-space query is passed again, yet big/ is below the drive and gets neither Free
    // Space nor Wasted: only inner/ with 35 units and its own file with 35.
    ASSERT_EQ(ChartSpacePie(chart, dir("big"), nodes, free), ChartOutcome::Shown);
    EXPECT_EQ(pointsOf(pie), (Bars{{"inner", units(35)}, {"Files", units(35)}}));
    EXPECT_EQ(chart.Title, "Statistic for directory: BIG");
}

TEST_F(DirectoryChartsTest, SpaceBarStacksUsedAndWastedAboveOnePercent) {
    Chart chart = designChart("Chart2");
    ASSERT_EQ(ChartSpaceBar(chart, root, nodes), ChartOutcome::Shown);
    const ChartSeries& used = chart.series("HorizBarSeries1");
    const ChartSeries& wasted = chart.series("HorizBarSeries2");
    EXPECT_EQ(used.Title, "Used Space");
    EXPECT_EQ(wasted.Title, "Wasted Space");
    // The bar's threshold is lower than the pie's: two/ with 2 % gets a bar of its own, while one/
    // with exactly 1 % is not above the limit and becomes Other Dir.
    EXPECT_EQ(
        pointsOf(used),
        (Bars{
            {"big", units(70)}, {"two", units(2)}, {"Other Dir", units(1)}, {"Files", units(27)}}));
    // Whole files leave no slack; what the root wastes beyond its children is the cluster
    // each of its four folders takes.
    const double cluster = units(1);
    // The second series is stacked on the first and leaves its labels empty; its values must stay
    // in the same order as the used ones.
    EXPECT_EQ(
        pointsOf(wasted),
        (Bars{
            {"", static_cast<double>(dir("big")->Waste[0])}, {"", 0}, {"", 0}, {"", 4 * cluster}}));
    // One node for each bar, not for each point: four nodes serve the eight points of the two
    // series.
    EXPECT_EQ(nodes, (ChartNodes{dir("big"), dir("two"), root, root}));
}

TEST_F(DirectoryChartsTest, DuplicateBarReadsTheDuplicatePhaseOverWholeSubtrees) {
    HuntContext context(ws, nullptr);
    // The phase must run before the chart, since it fills the DupSize values that the chart reads.
    DuplicatePhase(0).run(context);
    // DupSize covers a directory's own files only. Were it a subtree total, big/ would hold 70 and
    // inner/ 35, and the sum would be 105 units. The 70 expected for big/ below therefore shows
    // that the chart adds up the subtree.
    ASSERT_EQ(dir("big")->DupSize + dir("big/inner")->DupSize, 70 * unit);

    Chart chart = designChart("Chart8");
    ASSERT_EQ(ChartDoubleBar(chart, root, nodes), ChartOutcome::Shown);
    EXPECT_EQ(chart.series("HorizBarSeries3").Title, "Duplicated files");
    EXPECT_EQ(chart.series("HorizBarSeries4").Title, "Non-duplicated files");
    EXPECT_EQ(pointsOf(chart.series("HorizBarSeries3")),
              (Bars{{"big", units(70)}, {"two", 0}, {"Other Dir", 0}, {"Files", 0}}));
    // What is left after the duplicates: 70 - 70 = 0 for big/, and the full 2, 1 and 27 units for
    // the others.
    EXPECT_EQ(pointsOf(chart.series("HorizBarSeries4")),
              (Bars{{"", 0}, {"", units(2)}, {"", units(1)}, {"", units(27)}}));
    EXPECT_EQ(nodes, (ChartNodes{dir("big"), dir("two"), root, root}));
}

TEST_F(DirectoryChartsTest, WasteIfComparesEveryClusterSizeWithTheActualOne) {
    Chart chart = designChart("Chart5");
    ASSERT_EQ(ChartWasteIf(chart, root), ChartOutcome::Shown);
    const ChartSeries& wasted = chart.series("Series6");
    const ChartSeries& difference = chart.series("Series7");
    // One point for each cluster size. Index 0 is the actual size, the base from which the second
    // series measures.
    ASSERT_EQ(wasted.Points.size(), 7U);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(wasted.Points[i].Label, ClusterLabels[i]);
        EXPECT_EQ(wasted.Points[i].Value, static_cast<double>(root->Waste[i]));
        // Both wastes are converted before the subtraction, so a cluster size that wastes less
        // than the actual one gives a negative difference.
        EXPECT_EQ(difference.Points[i].Value,
                  static_cast<double>(root->Waste[i]) - static_cast<double>(root->Waste[0]));
    }
    EXPECT_EQ(difference.Points[0].Value, 0);

    // A network or compressed volume, or an empty directory: the page shows no chart.
    root->CompressedOrRemote = true;
    EXPECT_EQ(ChartWasteIf(chart, root), ChartOutcome::Hidden);
    EXPECT_FALSE(chart.Visible);
    EXPECT_EQ(ChartWasteIf(chart, dir("empty")), ChartOutcome::Hidden);
}

TEST_F(DirectoryChartsTest, WithoutAScannedSelectionTheChartsStayAsTheyWere) {
    Chart chart = designChart("Chart1");
    ASSERT_EQ(ChartSpacePie(chart, root, nodes, nullptr), ChartOutcome::Shown);
    // Remembered before the selection is spoiled, to prove at the end that neither the slices nor
    // the nodes changed.
    const std::size_t slices = chart.Series[0].Points.size();
    // From here on root counts as not scanned, which the charts treat like no directory at all.
    root->Scanned = false;
    Chart bars = designChart("Chart2");
    Chart attributes = designChart("Chart7");
    EXPECT_EQ(ChartSpacePie(chart, root, nodes, nullptr), ChartOutcome::Untouched);
    EXPECT_EQ(ChartSpacePie(chart, nullptr, nodes, nullptr), ChartOutcome::Untouched);
    EXPECT_EQ(ChartSpaceBar(bars, nullptr, nodes), ChartOutcome::Untouched);
    EXPECT_EQ(ChartDoubleBar(bars, root, nodes), ChartOutcome::Untouched);
    EXPECT_EQ(ChartAttribute(attributes, root, ws.Model.AllFiles), ChartOutcome::Untouched);
    // The exception among the charts: without a directory it hides itself instead of staying as it
    // was.
    EXPECT_EQ(ChartWasteIf(bars, nullptr), ChartOutcome::Hidden);
    EXPECT_EQ(chart.Series[0].Points.size(), slices);
    EXPECT_EQ(nodes.size(), slices);
}

TEST_F(DirectoryChartsTest, ADoubleClickFollowsThePointOrGoesUpOneLevel) {
    Chart chart = designChart("Chart1");
    ASSERT_EQ(ChartSpacePie(chart, root, nodes, nullptr), ChartOutcome::Shown);
    // Wasted, big, Other Dir, Files.
    EXPECT_EQ(drillTarget(1, nodes, root), dir("big"));
    // Files leads to the directory already shown, so the selection stays where it is.
    EXPECT_EQ(drillTarget(3, nodes, root), root);
    // An index outside the nodes, whether negative or past the end, means no point was hit. The
    // result is then the parent of the directory passed last.
    EXPECT_EQ(drillTarget(-1, nodes, dir("big")), root);
    EXPECT_EQ(drillTarget(1001, nodes, dir("big/inner")), dir("big"));
    EXPECT_EQ(drillTarget(-1, nodes, root), nullptr); // a drive has no parent
}

// Marked-directory statistics over files whose records the tests set after the scan.
class MarkedChartsTest : public ::testing::Test, protected test::ScannedTree {
protected:
    // Not const, because ChartType sorts this very list and a test looks at the order afterwards.
    std::vector<TFileInfo*>& files() { return ws.Model.AllFiles; }
};

TEST_F(MarkedChartsTest, FileSizeClassesUseDecimalBoundsAndSkipUnmarkedFolders) {
    for (const auto& [name, size] :
         std::vector<std::pair<std::string, std::uint64_t>>{{"a/999", 999},
                                                            {"a/1000", 1000},
                                                            {"a/1023", 1023},
                                                            {"a/zero", 0},
                                                            {"a/3999", 3999},
                                                            {"a/4000000", 4000000},
                                                            {"b/skipped", 5000}})
        tmp.file(name, size);
    scan();
    // Marks belong to the scanned records, so this has to follow scan(). The 5000 bytes in b/ then
    // appear in no bar.
    unmark("b");
    Chart chart = designChart("Chart3");
    ASSERT_EQ(ChartSizeBar(chart, files(), 1), ChartOutcome::Shown);
    const ChartSeries& bars = chart.Series[0];
    ASSERT_EQ(bars.Points.size(), 10U);
    // The first class takes 0 and 999, the second 1000, 1023 and 3999, the last 4000000. A bound
    // of 1024 would have pulled 1000 and 1023 into the first class.
    const std::vector<double> counts = {2, 3, 0, 0, 0, 0, 0, 0, 0, 1};
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(bars.Points[k].Label, SizeClassLabels[k]);
        EXPECT_EQ(bars.Points[k].Value, counts[k]) << k;
    }
    EXPECT_NE(bars.Points[0].Color, bars.Points[1].Color); // each bar its own colour

    // Mode 1 counts files, mode 2 adds up their bytes. The empty file, counted before, now adds
    // nothing, so the first bar is 999.
    ASSERT_EQ(ChartSizeBar(chart, files(), 2), ChartOutcome::Shown);
    EXPECT_EQ(bars.Points[0].Value, 999);
    EXPECT_EQ(bars.Points[1].Value, 1000 + 1023 + 3999);
    EXPECT_EQ(bars.Points[9].Value, 4000000);
}

TEST_F(MarkedChartsTest, NothingToCountHidesTheChart) {
    tmp.file("a/zero", 0);
    tmp.file("b/full", 10);
    scan();
    unmark("b");
    Chart sizes = designChart("Chart3");
    // An empty file is still one file, so the count has something to show; the byte total of the
    // marked folders is 0, and the same chart then loses its points and is hidden.
    EXPECT_EQ(ChartSizeBar(sizes, files(), 1), ChartOutcome::Shown);
    EXPECT_EQ(ChartSizeBar(sizes, files(), 2), ChartOutcome::NothingToCount);
    EXPECT_FALSE(sizes.Visible);
    EXPECT_TRUE(sizes.Series[0].Points.empty());
    Chart types = designChart("Chart6");
    EXPECT_EQ(ChartType(types, files(), 2, {}), ChartOutcome::NothingToCount);
    EXPECT_EQ(ChartType(types, files(), 1, {}), ChartOutcome::Shown);

    // With the last marked folders gone, counting files finds nothing either, and the outcome
    // changes for mode 1 as well.
    unmark("");
    unmark("a");
    Chart dates = designChart("Chart4");
    EXPECT_EQ(ChartDate(dates, files(), localToday()), ChartOutcome::NothingToCount);
    EXPECT_EQ(ChartSizeBar(sizes, files(), 1), ChartOutcome::NothingToCount);
    EXPECT_EQ(ChartType(types, files(), 1, {}), ChartOutcome::NothingToCount);
    // File Attribute shows its four bars of nothing.
    Chart attributes = designChart("Chart7");
    ASSERT_EQ(ChartAttribute(attributes, dir(""), files()), ChartOutcome::Shown);
    EXPECT_EQ(pointsOf(attributes.Series[0]),
              (Bars{{"System", 0}, {"Hidden", 0}, {"Archive", 0}, {"ReadOnly", 0}}));
}

TEST_F(MarkedChartsTest, FileDateGivesPercentagesOfAgeClassesAtTheirEdges) {
    for (const char* name : {"today", "week", "month", "future"})
        tmp.file(name, 1);
    scan();
    // A fixed day passed to ChartDate in place of the clock keeps the ages the same whenever the
    // test runs.
    constexpr std::int64_t today = 160000;
    const auto daysAgo = [](std::int64_t days) {
        // Late in the UTC day: only the calendar date counts.
        return static_cast<FileTime>(today - days) * 864000000000ULL + 863000000000ULL;
    };
    const std::vector<std::pair<const char*, std::int64_t>> ages = {
        {"today", 0}, {"week", 7}, {"month", 8}, {"future", -1}};
    for (const auto& [name, days] : ages) {
        TFileInfo* record = file(name);
        record->Created = daysAgo(days);
        // The file called month gets a different age for each date: created 8 days ago, written
        // 1826 and accessed 1825, which puts it just past or just on the edge of a class.
        record->LastWrite = daysAgo(days == 8 ? 1826 : days);
        record->LastAccess = daysAgo(days == 8 ? 1825 : 0);
    }
    Chart chart = designChart("Chart4");
    ASSERT_EQ(ChartDate(chart, files(), today), ChartOutcome::Shown);
    const auto values = [&chart](const char* series) {
        std::vector<double> result;
        for (const ChartPoint& point : chart.series(series).Points)
            result.push_back(point.Value);
        return result;
    };
    // Each of the four files is 25 %. Ages 0 and 7 share the first class, 8 opens the second, and
    // the date in the future falls into the last.
    EXPECT_EQ(values("Series3"), (std::vector<double>{50, 25, 0, 0, 0, 0, 0, 25}));
    // By last write, 1826 days is beyond the five years and joins the future date in the last
    // class.
    EXPECT_EQ(values("Series4"), (std::vector<double>{50, 0, 0, 0, 0, 0, 0, 50}));
    // By last access, 1825 days still belongs to the class before the last; the other three files
    // were accessed today.
    EXPECT_EQ(values("Series5"), (std::vector<double>{75, 0, 0, 0, 0, 0, 25, 0}));
    EXPECT_EQ(chart.series("Series5").Points[6].Label, "five years");
}

TEST_F(MarkedChartsTest, FileTypeCarriesSmallTypesIntoTheNextAndSortsAllFiles) {
    tmp.file("one.DOC", 10);
    tmp.file("noext", 10);
    // Mixed spellings of one extension, which must end up in a single type.
    for (int i = 0; i < 60; ++i)
        tmp.file("t" + std::to_string(i) + (i % 2 == 0 ? ".txt" : ".Txt"), 10);
    for (int i = 0; i < 39; ++i)
        tmp.file("z" + std::to_string(i) + ".zip", 1000);
    scan();
    std::vector<std::string> steps;
    int pumps = 0;
    // Copies each status text and counts the calls of the second callback, so the run can be
    // checked after it ends.
    const ChartTypeProgress progress{[&steps](std::string_view s) { steps.emplace_back(s); },
                                     [&pumps] { ++pumps; }};
    Chart chart = designChart("Chart6");
    ASSERT_EQ(ChartType(chart, files(), 1, progress), ChartOutcome::Shown);
    // The file without extension and DOC ride along into TXT.
    EXPECT_EQ(pointsOf(chart.series("Series9")), (Bars{{"TXT", 62}, {"ZIP", 39}}));
    EXPECT_EQ(chart.series("Series9").Title, "File Count");
    // A count has no slack to stack, so the second series is off and the legend goes with it.
    EXPECT_FALSE(chart.series("Series8").Active);
    EXPECT_FALSE(chart.LegendVisible);
    // The empty text at the end clears the status.
    EXPECT_EQ(steps, (std::vector<std::string>{"Sorting...", "Calculating...", ""}));
    // A lower bound: 101 files and at least one call more.
    EXPECT_GE(pumps, 102);

    std::vector<std::string> order;
    for (const TFileInfo* record : files())
        order.emplace_back(extensionOf(record->Name.view()));
    EXPECT_EQ(order.front(), "");
    EXPECT_EQ(order[1], ".DOC");
    // The chart leaves AllFiles itself sorted by extension, with case ignored. Files of equal
    // extension may stand in any order.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return compareIgnoringCase(a, b) < 0;
    }));

    // By size the threshold counts the slack too, which lifts the text files above it.
    ASSERT_EQ(ChartType(chart, files(), 2, progress), ChartOutcome::Shown);
    // Without slack the text files are 620 of 39620 bytes, about 1.6 %; counted in clusters they
    // are 62 of 101.
    EXPECT_EQ(pointsOf(chart.series("Series9")), (Bars{{"TXT", 62 * 10}, {"ZIP", 39 * 1000}}));
    const double cluster = dir("")->ClusterSize;
    // Each file is taken to fit in one cluster, so its slack is the cluster less its 10 or 1000
    // bytes.
    EXPECT_EQ(pointsOf(chart.series("Series8")),
              (Bars{{"TXT", 62 * (cluster - 10)}, {"ZIP", 39 * (cluster - 1000)}}));
    EXPECT_TRUE(chart.series("Series8").Active);
    EXPECT_EQ(chart.series("Series9").Title, "Used Space");
    EXPECT_TRUE(chart.LegendVisible);
}

TEST_F(MarkedChartsTest, FileTypeKeepsASmallLastTypeAndTypesWithoutExtension) {
    for (int i = 0; i < 60; ++i)
        tmp.file("a" + std::to_string(i) + ".a", 1);
    tmp.file("last.z", 1);
    tmp.file("plain", 1);
    scan();
    Chart chart = designChart("Chart6");
    // Both callbacks may be left unset. The file without extension sorts first and joins A, giving
    // 61; Z is just as small but has no following type to join, so it keeps its bar.
    ASSERT_EQ(ChartType(chart, files(), 1, {}), ChartOutcome::Shown);
    EXPECT_EQ(pointsOf(chart.series("Series9")), (Bars{{"A", 61}, {"Z", 1}}));

    test::ScannedTree untyped;
    untyped.tmp.file("README", 5);
    untyped.tmp.file("Makefile", 5);
    untyped.scan();
    // When no file has an extension there is nothing to carry them into, and they form one bar
    // with an empty label.
    ASSERT_EQ(ChartType(chart, untyped.ws.Model.AllFiles, 1, {}), ChartOutcome::Shown);
    EXPECT_EQ(pointsOf(chart.series("Series9")), (Bars{{"", 2}}));
}

TEST_F(MarkedChartsTest, FileAttributeCountsEveryBitAFileCarries) {
    tmp.file("a/.hidden", 1);
    tmp.file("a/plain", 1);
    const std::string locked = tmp.file("a/locked", 1);
    // The permission must change before the scan, which is when the attributes are read.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    tmp.file("b/other", 1);
    scan();
    unmark("b");
    Chart chart = designChart("Chart7");
    // The directory only has to be scanned; the marks decide what counts. Passing the unmarked b/
    // still yields the three files of a/.
    ASSERT_EQ(ChartAttribute(chart, dir("b"), files()), ChartOutcome::Shown);
    // Files created by a test running as root belong to root and count as System; under another
    // user none does.
    const double system = geteuid() == 0 ? 3 : 0;
    // A file adds to every bar whose bit it has: .hidden counts under Hidden and Archive, locked
    // under ReadOnly and Archive.
    EXPECT_EQ(pointsOf(chart.Series[0]),
              (Bars{{"System", system}, {"Hidden", 1}, {"Archive", 3}, {"ReadOnly", 1}}));
}

} // namespace
} // namespace vorsetta
