/*
 * Builds the fixed set of charts and fills and looks up their series. The design step creates
 * series without points; points are appended later through add() or addPie(), which store a
 * finished colour in each point. Colour settings therefore have to be in place before points are
 * added. Lookups hand out references and pointers into the chart's own vector, so they last only
 * as long as that vector is not resized.
 */
#include "reports/Chart.h"

#include <array>
#include <stdexcept>

namespace vorsetta {

namespace {

constexpr std::string_view kMarkedTitle = "Statistic for all marked directories";

ChartSeries makeSeries(std::string_view name, std::string_view title, SeriesKind kind, Rgb color,
                       bool marks) {
    ChartSeries series;
    series.Name = name;
    series.Title = title;
    series.Kind = kind;
    series.Color = color;
    series.MarksVisible = marks;
    return series;
}

Chart makeChart(std::string_view name, std::vector<ChartSeries> series) {
    Chart chart;
    chart.Name = name;
    chart.Series = std::move(series);
    return chart;
}

} // namespace

void ChartSeries::add(double value, std::string_view label) {
    // The colour is settled here, not when the chart is drawn, so changing Color or ColorEachPoint
    // later leaves existing points as they are. Points.size() is read before the push, so the
    // first bar gets index 0.
    Points.push_back(
        {value, std::string(label), ColorEachPoint ? defaultColor(Points.size()) : Color});
}

void ChartSeries::addPie(double value, std::string_view label, Rgb color) {
    Points.push_back({value, std::string(label), color});
}

// An unknown name throws, so callers always get a usable reference.
ChartSeries& Chart::series(std::string_view name) {
    for (ChartSeries& one : Series) {
        if (one.Name == name)
            return one;
    }
    throw std::out_of_range("no series " + std::string(name) + " in " + Name);
}

// Returns null when no series is active. The order in Series matters, because the painter takes
// the kind of the whole chart from this one.
const ChartSeries* Chart::firstActiveSeries() const {
    for (const ChartSeries& one : Series) {
        if (one.Active)
            return &one;
    }
    return nullptr;
}

Rgb defaultColor(std::size_t index) {
    static constexpr std::array<Rgb, 15> kSequence = {
        0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFFFFFF, 0x808080, 0xFF00FF, 0x008080,
        0x000080, 0x800000, 0x008000, 0x808000, 0x800080, 0xC0C0C0, 0x00FFFF};
    // Index 15 wraps to 0, so the colours repeat after fifteen bars.
    return kSequence[index % kSequence.size()];
}

std::vector<Chart> designCharts() {
    using enum SeriesKind;
    std::vector<Chart> charts;

    Chart pie = makeChart("Chart1", {makeSeries("Series1", "Space Pie", Pie, kRed, true)});
    pie.Depth3D = 10;
    charts.push_back(std::move(pie));

    Chart space = makeChart("Chart2", {makeSeries("HorizBarSeries1", "", HorizBar, kGreen, true),
                                       makeSeries("HorizBarSeries2", "", HorizBar, kRed, false)});
    // Stacked bars build up in the order of the series: the green one starts at zero and the red
    // one continues from its end.
    space.Stacked = true;
    space.LegendVisible = true;
    charts.push_back(std::move(space));

    Chart sizes = makeChart("Chart3", {makeSeries("Series2", "", HorizBar, kBlue, true)});
    // Has to be set before any add(), which reads it to pick the colour of the new point.
    sizes.Series[0].ColorEachPoint = true;
    sizes.Title = kMarkedTitle;
    charts.push_back(std::move(sizes));

    Chart dates = makeChart("Chart4", {makeSeries("Series3", "Creation", VertBar, kRed, true),
                                       makeSeries("Series4", "Update", VertBar, kGreen, true),
                                       makeSeries("Series5", "Access", VertBar, kYellow, true)});
    dates.ValueFormat = "#,##0.#";
    dates.Title = kMarkedTitle;
    dates.LegendVisible = true;
    charts.push_back(std::move(dates));

    Chart waste = makeChart("Chart5", {makeSeries("Series6", "Wasted Space", HorizBar, kRed, true),
                                       makeSeries("Series7", "Difference ( - save, + waste more)",
                                                  HorizBar, kGreen, true)});
    waste.LegendVisible = true;
    charts.push_back(std::move(waste));

    Chart types =
        makeChart("Chart6", {makeSeries("Series9", "Used Space", VertBar, kLime, false),
                             makeSeries("Series8", "Wasted Space", VertBar, kRed, false)});
    types.Stacked = true;
    types.BarWidthPercent = 60;
    types.Title = "Statistics for all marked directories";
    // Not a multiple of 180, so the painter turns the category names on their side and reserves
    // height for them.
    types.BottomLabelAngle = 270;
    types.Depth3D = 10;
    types.LegendVisible = true;
    charts.push_back(std::move(types));

    Chart attributes =
        makeChart("Chart7", {makeSeries("Series10", "File Attribute", HorizBar, kAqua, true)});
    attributes.Title = kMarkedTitle;
    charts.push_back(std::move(attributes));

    Chart duplicates =
        makeChart("Chart8", {makeSeries("HorizBarSeries3", "", HorizBar, kRed, true),
                             makeSeries("HorizBarSeries4", "", HorizBar, kGreen, false)});
    duplicates.Stacked = true;
    duplicates.LegendVisible = true;
    charts.push_back(std::move(duplicates));
    return charts;
}

} // namespace vorsetta
