#pragma once

#include "reports/Chart.h"
#include "reports/ChartCanvas.h"

#include <vector>

namespace vorsetta {

class UserLocale;

// Where each point of a drawn chart lies, for telling which point the mouse is over.
class ChartHits {
public:
    void clear() { shapes_.clear(); }
    void add(int series, int point, std::vector<CanvasPoint> outline);
    // The index of the point of series `series` (its place in Chart::Series) under (x, y),
    // or -1, also where a point of another series lies on top. Shapes are added in the
    // order they are drawn, so later ones lie on top of earlier ones.
    [[nodiscard]] int pointAt(int series, double x, double y) const;

private:
    struct Shape {
        int Series;
        int Point;
        std::vector<CanvasPoint> Outline;
    };
    std::vector<Shape> shapes_;
};

// Draws `chart` into a `width` x `height` area of `canvas`: the title line, the pie or the
// bars with their axes, the marks and the legend, flat or in 3D, as the chart's settings
// say. A hidden chart draws nothing but its background. Numbers take the locale's
// separators. Fills `hits` when given.
void drawChart(const Chart& chart, ChartCanvas& canvas, int width, int height,
               const UserLocale& locale, ChartHits* hits = nullptr);

// The background of every chart.
inline constexpr Rgb kChartBackground = 0xF0F0F0;

} // namespace vorsetta
