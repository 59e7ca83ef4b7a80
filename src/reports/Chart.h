#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// The colours the charts name.
inline constexpr Rgb kLime = 0x00FF00, kRed = 0xFF0000, kTeal = 0x008080, kYellow = 0xFFFF00,
                     kBlue = 0x0000FF, kFuchsia = 0xFF00FF, kAqua = 0x00FFFF, kOlive = 0x808000,
                     kWhite = 0xFFFFFF, kNavy = 0x000080, kSilver = 0xC0C0C0, kGreen = 0x008000;

enum class SeriesKind : std::int8_t {
    Pie,
    HorizBar, // categories down the left side, values along the bottom
    VertBar,  // categories along the bottom, values up the left side
};

// One bar or slice: its value, its label and, for pie slices and charts that colour every
// bar on its own, its colour.
struct ChartPoint {
    double Value = 0;
    std::string Label;
    Rgb Color = 0;
};

struct ChartSeries {
    std::string Name; // the component's name ("Series1", "HorizBarSeries1" ...)
    std::string Title;
    SeriesKind Kind = SeriesKind::HorizBar;
    Rgb Color = 0;
    // Every bar takes the next colour of the default sequence instead of the series colour.
    bool ColorEachPoint = false;
    bool Active = true;
    bool MarksVisible = true;
    std::vector<ChartPoint> Points;

    void clear() { Points.clear(); }
    // A bar in the series colour (or the default sequence's next one).
    void add(double value, std::string_view label);
    // A pie slice of its own colour.
    void addPie(double value, std::string_view label, Rgb color);
};

// One chart component: its series and the look settings the tool bar toggles, which stay as
// set from one build to the next.
struct Chart {
    std::string Name; // "Chart1".."Chart8"
    std::vector<ChartSeries> Series;
    std::string Title; // the first line of the title; empty for none
    bool LegendVisible = false;
    bool View3D = true;
    int Depth3D = 15;         // percent
    bool Stacked = false;     // bars of the series stacked, else side by side
    int BarWidthPercent = 70; // of the room of one category
    int BottomLabelAngle = 0; // degrees, counter-clockwise
    int Rotation = 0;         // of the pie, degrees
    std::string ValueFormat = "#,##0";
    bool Visible = true; // hidden while its series are filled, or when a statistic failed

    [[nodiscard]] ChartSeries& series(std::string_view name);
    [[nodiscard]] const ChartSeries* firstActiveSeries() const;
};

// The eight chart components of the Charts page, as they stand when the program starts.
[[nodiscard]] std::vector<Chart> designCharts();

// The colours that bars take one after another in a chart that colours every bar.
[[nodiscard]] Rgb defaultColor(std::size_t index);

} // namespace vorsetta
