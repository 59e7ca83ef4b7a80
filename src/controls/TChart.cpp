/*
 * Draws one chart through drawChart onto several canvases: a painter canvas for the screen, for
 * images and for printing, and metafile and SVG canvases for export. Each path passes the same
 * chart_ and locale_, and the exports measure text with the widget's font. Painting the widget
 * also fills hits_, which pointAt reads; the other paths leave hits_ out, so drawing at another
 * size does not upset lookups on the screen.
 */
#include "controls/TChart.h"

#include "controls/QtChartCanvas.h"
#include "reports/BmpWriter.h"
#include "reports/SvgCanvas.h"
#include "reports/WmfCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorsetta {

// The locale is kept by reference and must outlive the widget. The object name comes from chart_,
// since the parameter has been moved from by then.
TChart::TChart(Chart chart, const UserLocale& locale, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)), locale_(locale) {
    setObjectName(QString::fromStdString(chart_.Name));
}

int TChart::pointAt(std::string_view name, QPoint at) const {
    for (std::size_t s = 0; s < chart_.Series.size(); ++s) {
        // The first series of that name answers. Adding 0.5 tests the pixel's centre: a click at
        // (10, 4) is looked up at (10.5, 4.5).
        if (chart_.Series[s].Name == name)
            return hits_.pointAt(static_cast<int>(s), at.x() + 0.5, at.y() + 0.5);
    }
    return -1;
}

void TChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QtChartCanvas canvas(painter, font());
    drawChart(chart_, canvas, width(), height(), locale_, &hits_);
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked(event->position().toPoint());
}

QImage TChart::toImage(QSize size) const {
    size = sizeOr(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QtChartCanvas canvas(painter, font());
    drawChart(chart_, canvas, size.width(), size.height(), locale_);
    return image;
}

void TChart::drawScaled(QPainter& painter, QRect area) const {
    // At least 1 by 1, so that the divisions below never divide by zero.
    const QSize size = sizeOr({}).expandedTo({1, 1});
    // The tighter direction sets the scale: a 400 by 300 chart in a 1000 by 600 area gets min(2.5,
    // 2) = 2, is drawn 800 by 600 and starts 100 units in from the left.
    const double scale = std::min(static_cast<double>(area.width()) / size.width(),
                                  static_cast<double>(area.height()) / size.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.x() + (area.width() - size.width() * scale) / 2,
                      area.y() + (area.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    // Set after the scaling, so the clip is in the chart's own units.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    QtChartCanvas canvas(painter, font());
    drawChart(chart_, canvas, size.width(), size.height(), locale_);
    painter.restore();
}

std::string TChart::toBitmap() const {
    const QImage image = toImage();
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) *
                   static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 holds each pixel as one 32-bit QRgb; the mask drops its top byte and keeps
        // red, green and blue.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(line[x] & 0xFFFFFFU);
    }
    return bmpBytes(image.width(), image.height(), pixels);
}

std::string TChart::toMetafile(QSize size) const {
    size = sizeOr(size);
    WmfCanvas canvas(size.width(), size.height(), QtChartCanvas::measureOf(font()));
    drawChart(chart_, canvas, size.width(), size.height(), locale_);
    return canvas.bytes();
}

std::string TChart::toSvg(QSize size) const {
    size = sizeOr(size);
    SvgCanvas canvas(size.width(), size.height(), QtChartCanvas::measureOf(font()));
    drawChart(chart_, canvas, size.width(), size.height(), locale_);
    return canvas.document();
}

} // namespace vorsetta
