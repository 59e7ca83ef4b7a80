#pragma once

#include "reports/Chart.h"

#include <functional>
#include <string_view>
#include <vector>

namespace vorsetta {

struct CanvasPoint {
    double X = 0;
    double Y = 0;
};

// What a chart is drawn on: the screen, an image, a metafile or an SVG picture. Coordinates
// are pixels from the top left corner. Text is UTF-8, in one sans-serif face.
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    // A filled polygon with a one-pixel outline.
    virtual void polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) = 0;
    virtual void line(CanvasPoint from, CanvasPoint to, Rgb color) = 0;
    // `text` with the top left corner of its box at `at`, turned `angle` degrees
    // counter-clockwise around that corner; `pixels` is the height of the font.
    virtual void text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) = 0;
    // The width `text` takes at that height, as text() draws it.
    [[nodiscard]] virtual double textWidth(std::string_view text, int pixels) const = 0;
};

// The width of a text at a font height, for the canvases that write files: the window hands
// them its own font's measure, so that a picture is laid out as the screen is.
using TextMeasure = std::function<double(std::string_view text, int pixels)>;

// A measure without a font: an average sans-serif character is about 0.55 of its height.
[[nodiscard]] double approximateTextWidth(std::string_view text, int pixels);

} // namespace vorsetta
