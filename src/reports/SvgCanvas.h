#pragma once

#include "reports/ChartCanvas.h"

#include <string>

namespace vorsetta {

// Records a drawing as an SVG picture of `width` x `height` pixels.
class SvgCanvas : public ChartCanvas {
public:
    SvgCanvas(int width, int height, TextMeasure measure = approximateTextWidth);

    void polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) override;
    void line(CanvasPoint from, CanvasPoint to, Rgb color) override;
    void text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) override;
    [[nodiscard]] double textWidth(std::string_view text, int pixels) const override;

    // The whole document.
    [[nodiscard]] std::string document() const;

private:
    int width_;
    int height_;
    TextMeasure measure_;
    std::string body_;
};

} // namespace vorsetta
