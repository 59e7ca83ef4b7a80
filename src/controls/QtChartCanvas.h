#pragma once

#include "reports/ChartCanvas.h"

#include <QFont>

class QPainter;

namespace vorsetta {

// A chart drawn with a QPainter: on the screen, into an image or onto a printer.
class QtChartCanvas : public ChartCanvas {
public:
    QtChartCanvas(QPainter& painter, QFont font);

    void polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) override;
    void line(CanvasPoint from, CanvasPoint to, Rgb color) override;
    void text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) override;
    [[nodiscard]] double textWidth(std::string_view text, int pixels) const override;

    // The same measure without a painter, for the pictures written as files.
    [[nodiscard]] static TextMeasure measureOf(const QFont& font);

private:
    QPainter& painter_;
    QFont font_;
};

} // namespace vorsetta
