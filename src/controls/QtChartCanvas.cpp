/*
 * Carries out chart drawing calls on a QPainter that it borrows and does not own. Drawing and
 * measuring size the same font in pixels, so a layout made from measured widths fits the text that
 * is drawn.
 */
#include "controls/QtChartCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace vorsetta {

namespace {

QColor toColor(Rgb color) {
    return QColor::fromRgb(color);
}

QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QtChartCanvas::QtChartCanvas(QPainter& painter, QFont font)
    : painter_(painter), font_(std::move(font)) {}

void QtChartCanvas::polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) {
    QPolygonF shape;
    shape.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& point : points)
        shape << QPointF(point.X, point.Y);
    // A pen of width 0 is cosmetic: it stays one pixel wide whatever the painter's scale.
    painter_.setPen(QPen(toColor(outline), 0));
    painter_.setBrush(toColor(fill));
    painter_.drawPolygon(shape);
}

void QtChartCanvas::line(CanvasPoint from, CanvasPoint to, Rgb color) {
    painter_.setPen(QPen(toColor(color), 0));
    painter_.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
}

void QtChartCanvas::text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) {
    const QFont font = sized(font_, pixels);
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(toColor(color));
    painter_.translate(at.X, at.Y);
    // Qt turns clockwise for positive angles, so the sign is flipped: an angle of 90 makes the
    // text run upwards.
    painter_.rotate(-angle);
    // drawText expects the baseline; going down by the ascent makes `at` the top left corner of
    // the text.
    painter_.drawText(QPointF(0, QFontMetricsF(font).ascent()),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter_.restore();
}

double QtChartCanvas::textWidth(std::string_view text, int pixels) const {
    return measureOf(font_)(text, pixels);
}

TextMeasure QtChartCanvas::measureOf(const QFont& font) {
    // The font is captured by value, so the function stays usable after the caller's font is gone.
    return [font](std::string_view text, int pixels) {
        return QFontMetricsF(sized(font, pixels))
            .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

} // namespace vorsetta
