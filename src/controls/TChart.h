#pragma once

#include "reports/Chart.h"
#include "reports/ChartPainter.h"

#include <QImage>
#include <QWidget>

#include <string>

class QPainter;

namespace vorsetta {

class UserLocale;

// A chart component: it holds one chart's series and look settings and draws them through
// the core's chart drawing, so that the screen, the bitmap, the metafile and the SVG picture
// show the same thing. A double click tells where it landed; pointAt says which point of a
// series lies there, as the chart was last drawn.
class TChart : public QWidget {
    Q_OBJECT
public:
    TChart(Chart chart, const UserLocale& locale, QWidget* parent = nullptr);

    [[nodiscard]] Chart& data() { return chart_; }
    [[nodiscard]] const Chart& data() const { return chart_; }
    // Redraws after the data changed.
    void refresh() { update(); }

    // The index of the point of the series `name` under `at`, or -1.
    [[nodiscard]] int pointAt(std::string_view name, QPoint at) const;

    // The chart drawn at `size` (its own size when empty).
    [[nodiscard]] QImage toImage(QSize size = {}) const;
    [[nodiscard]] std::string toBitmap() const;
    // Draws the chart as the screen shows it, scaled to the largest size of the same shape
    // that fits in `area` of `painter`'s device, centred there: for printing.
    void drawScaled(QPainter& painter, QRect area) const;
    [[nodiscard]] std::string toMetafile(QSize size = {}) const;
    [[nodiscard]] std::string toSvg(QSize size = {}) const;

signals:
    void doubleClicked(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QSize sizeOr(QSize size) const { return size.isEmpty() ? this->size() : size; }

    Chart chart_;
    const UserLocale& locale_;
    ChartHits hits_;
};

} // namespace vorsetta
