/*
 * Lays out a chart and paints it on a canvas, optionally recording the painted outlines so that a
 * position can be traced back to a bar or slice. Drawing works on one shrinking rectangle: the
 * title takes its top, the legend its bottom or right side, and the pie or bars fill what is left,
 * so those steps must keep their order. Shapes are painted from back to front and recorded in the
 * same order, which lets the lookup search backwards and find the topmost one first.
 */
#include "reports/ChartPainter.h"

#include "platform/NumberMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace vorsetta {

namespace {

// A height in pixels. Row heights, mark boxes and axis room are derived from it, so a change here
// moves the whole layout and not just the letters.
constexpr int kFont = 11;
constexpr int kTitleFont = 13;
constexpr double kMargin = 8;
constexpr double kBox = 10; // the colour box of a legend item
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWall = kWhite;
constexpr Rgb kSideWall = 0xE0E0E0;
constexpr Rgb kGrid = 0xC8C8C8;
constexpr Rgb kMarkFill = 0xFFFFE1;
constexpr Rgb kTitleColor = kNavy;

struct Rect {
    double L = 0, T = 0, R = 0, B = 0;
    [[nodiscard]] double width() const { return R - L; }
    [[nodiscard]] double height() const { return B - T; }
};

std::vector<CanvasPoint> corners(const Rect& r) {
    return {{r.L, r.T}, {r.R, r.T}, {r.R, r.B}, {r.L, r.B}};
}

// Scales the three channels separately and drops the fraction: 0x008000 at 0.7 turns 128 into
// 89.6, stored as 89, which gives 0x005900. Factors above 1 cannot spill into the next channel
// because of the clamp.
Rgb shade(Rgb color, double factor) {
    const auto channel = [&](int shift) {
        const double value = static_cast<double>((color >> shift) & 0xFFU) * factor;
        return static_cast<Rgb>(std::clamp(value, 0.0, 255.0)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A step of 1, 2 or 5 times a power of ten, at least `raw`.
double niceStep(double raw) {
    // Written as a negation so that NaN ends up here too, along with zero and negative input, none
    // of which has a usable logarithm.
    if (!(raw > 0))
        return 1;
    // For raw = 30 the power is 10; 10 and 20 are too small, so the step is 50. For raw = 70 even
    // 50 falls short and the return after the loop gives 100.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    return 10 * power;
}

// One box of text on top of the chart: a mark or a legend entry.
struct Label {
    std::string Text;
    double Width = 0;
    double Y = 0; // top
};

// Serves a single drawing. It keeps references to the chart, canvas and locale, which must outlive
// it, and narrows area_ as it goes, so a second draw() has to start by resetting that rectangle,
// as draw() does.
class Painter {
public:
    Painter(const Chart& chart, ChartCanvas& canvas, const UserLocale& locale, ChartHits* hits)
        : chart_(chart), canvas_(canvas), locale_(locale), hits_(hits) {}

    void draw(int width, int height) {
        area_ = {0, 0, static_cast<double>(width), static_cast<double>(height)};
        // The background is painted before the checks below, so a hidden chart or one without an
        // active series still wipes what was there.
        canvas_.polygon(corners(area_), kChartBackground, kChartBackground);
        if (!chart_.Visible)
            return;
        area_ = {kMargin, kMargin, area_.R - kMargin, area_.B - kMargin};
        drawTitle();
        const ChartSeries* first = chart_.firstActiveSeries();
        if (first == nullptr)
            return;
        // The first active series decides for the whole chart: a pie draws that series alone,
        // while bars take in every active series in its direction. The legend comes first in both
        // branches because it cuts its room out of area_.
        if (first->Kind == SeriesKind::Pie) {
            if (chart_.LegendVisible)
                drawPieLegend(*first);
            // The pointer distance gives the index within Series, the number that recorded
            // outlines carry and that pointAt() compares.
            drawPie(*first, static_cast<int>(first - chart_.Series.data()));
        } else {
            if (chart_.LegendVisible)
                drawSeriesLegend();
            drawBars(first->Kind == SeriesKind::HorizBar);
        }
    }

private:
    [[nodiscard]] double width(std::string_view text, int pixels = kFont) const {
        return canvas_.textWidth(text, pixels);
    }

    [[nodiscard]] std::string number(double value) const {
        return formatWithMask(value, chart_.ValueFormat, locale_);
    }

    // `text` cut, with "..." after it, to fit `room` pixels.
    [[nodiscard]] std::string elided(std::string text, double room) const {
        if (width(text) <= room)
            return text;
        while (!text.empty() && width(text + "...") > room) {
            // Removes whole UTF-8 sequences: after the last byte goes, the remaining continuation
            // bytes and then their lead byte follow, so the dots never come after half a
            // character. If nothing fits, the text empties and the result is the bare dots, even
            // when those are wider than the room.
            text.pop_back();
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0U) == 0x80U)
                text.pop_back();
            if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0U)
                text.pop_back();
        }
        return text + "...";
    }

    void drawTitle() {
        if (chart_.Title.empty())
            return;
        const std::string title = elided(chart_.Title, area_.width());
        const double w = canvas_.textWidth(title, kTitleFont);
        canvas_.text({area_.L + (area_.width() - w) / 2, area_.T}, title, kTitleFont, kTitleColor,
                     0);
        // Takes 21 pixels off the top for what is drawn later. A chart without a title returns
        // earlier and keeps that room.
        area_.T += kTitleFont + 8;
    }

    // The given width includes 3 pixels of padding on either side, which is why callers add 6 to a
    // measured text and subtract 6 again before cutting it. The height is fixed at kFont + 4.
    void box(CanvasPoint at, double w, std::string_view text, Rgb fill) {
        canvas_.polygon(corners({at.X, at.Y, at.X + w, at.Y + kFont + 4}), fill, kBlack);
        canvas_.text({at.X + 3, at.Y + 2}, text, kFont, kBlack, 0);
    }

    void legendEntry(CanvasPoint at, Rgb color, std::string_view text) {
        canvas_.polygon(corners({at.X, at.Y + 2, at.X + kBox, at.Y + 2 + kBox}), color, kBlack);
        canvas_.text({at.X + kBox + 4, at.Y}, text, kFont, kBlack, 0);
    }

    // The series titles in one line (or as many as they need) under the chart.
    void drawSeriesLegend() {
        std::vector<const ChartSeries*> shown;
        for (const ChartSeries& series : chart_.Series) {
            if (series.Active)
                shown.push_back(&series);
        }
        const double rowHeight = kFont + 6;
        std::vector<std::vector<std::pair<const ChartSeries*, double>>> rows(1);
        double rowWidth = 0;
        for (const ChartSeries* series : shown) {
            // An entry is the colour box, a gap of 4, the title and 16 pixels of space before the
            // next entry.
            const double w = kBox + 4 + width(series->Title) + 16;
            // The check for an empty row keeps a title wider than the chart from leaving a blank
            // row above it; such a title simply gets a row of its own.
            if (rowWidth + w > area_.width() && !rows.back().empty()) {
                rows.emplace_back();
                rowWidth = 0;
            }
            rows.back().emplace_back(series, w);
            rowWidth += w;
        }
        // One row makes a strip 17 + 6 = 23 pixels high, and with the gap of 6 above it the plot
        // loses 29 pixels.
        const double height = static_cast<double>(rows.size()) * rowHeight + 6;
        const Rect frame{area_.L, area_.B - height, area_.R, area_.B};
        area_.B = frame.T - 6;
        double y = frame.T + 3;
        for (const auto& row : rows) {
            double total = 0;
            for (const auto& entry : row)
                total += entry.second;
            // The total includes the 16 pixels after the last entry, which nobody sees; adding
            // half of them centres the visible part.
            double x = area_.L + (area_.width() - total) / 2 + 8;
            for (const auto& [series, w] : row) {
                legendEntry({x, y}, series->Color, series->Title);
                x += w;
            }
            y += rowHeight;
        }
    }

    // One row per slice on the right: colour, label, and the value right-aligned.
    void drawPieLegend(const ChartSeries& pie) {
        // Both columns are measured over all points first, so that the values line up and the
        // frame fits the widest label next to the widest value.
        double labelWidth = 0;
        double valueWidth = 0;
        for (const ChartPoint& point : pie.Points) {
            labelWidth = std::max(labelWidth, width(point.Label));
            valueWidth = std::max(valueWidth, width(number(point.Value)));
        }
        const double rowHeight = kFont + 4;
        // At most half of the room goes to the legend. When the cap bites, labels are shortened
        // and values stay whole.
        const double w = std::min(kBox + 4 + labelWidth + 12 + valueWidth + 8, area_.width() / 2);
        const double h =
            std::min(rowHeight * static_cast<double>(pie.Points.size()) + 6, area_.height());
        const Rect frame{area_.R - w, area_.T, area_.R, area_.T + h};
        canvas_.polygon(corners(frame), kWall, kBlack);
        double y = frame.T + 3;
        for (const ChartPoint& point : pie.Points) {
            // The frame height is capped at the chart's, so slices that no longer fit are left out
            // of the legend but still drawn in the pie.
            if (y + rowHeight > frame.B)
                break;
            const std::string value = number(point.Value);
            const double valueAt = frame.R - 4 - width(value);
            // The label starts 18 pixels inside the frame and may run to 8 pixels before the
            // value. In a frame that was not capped this room is 4 pixels more than the widest
            // label, so nothing is cut.
            legendEntry({frame.L + 4, y}, point.Color,
                        elided(point.Label, valueAt - frame.L - kBox - 16));
            canvas_.text({valueAt, y}, value, kFont, kBlack, 0);
            y += rowHeight;
        }
        area_.R = frame.L - 6;
    }

    // Moves the labels of one side of a pie down where they would overlap, and back up
    // where that pushed them out of the chart.
    static void spread(std::vector<Label*>& side, double top, double bottom) {
        // Both passes compare a label only with its neighbour, so they need the order from top to
        // bottom.
        std::sort(side.begin(), side.end(),
                  [](const Label* a, const Label* b) { return a->Y < b->Y; });
        const double h = kFont + 6;
        // With top 0 and labels at 10 and 12, this pass leaves the first at 10 and moves the
        // second to 10 + 17 = 27.
        double next = top;
        for (Label* label : side) {
            label->Y = std::max(label->Y, next);
            next = label->Y + h;
        }
        // Continuing that example with bottom 40, the lowest position is 23, so the second label
        // returns to 23 and pushes the first up to 6.
        double last = bottom - h;
        for (auto it = side.rbegin(); it != side.rend(); ++it) {
            (*it)->Y = std::min((*it)->Y, last);
            last = (*it)->Y - h;
        }
    }

    void drawPie(const ChartSeries& pie, int seriesIndex) {
        // Negative values count as nothing here, in the percentages and in the sweeps, so the
        // shares still add up to the full circle. Without a positive total there is nothing to
        // divide by and no pie is drawn.
        double total = 0;
        for (const ChartPoint& point : pie.Points)
            total += std::max(point.Value, 0.0);
        if (!(total > 0))
            return;
        std::vector<Label> marks;
        double markWidth = 0;
        if (pie.MarksVisible) {
            // One mark per point, including those of zero, so that marks, sweeps and points share
            // the same index in the loops below.
            for (const ChartPoint& point : pie.Points) {
                Label mark;
                mark.Text = point.Label + " " +
                            formatWithMask(std::max(point.Value, 0.0) * 100 / total, "0", locale_) +
                            "%";
                mark.Width = width(mark.Text) + 6;
                markWidth = std::max(markWidth, mark.Width);
                marks.push_back(std::move(mark));
            }
            // Long marks may not squeeze the pie away: the side margins are capped at a quarter of
            // the width each, and the text is cut to match when drawn.
            markWidth = std::min(markWidth, area_.width() / 4);
        }
        const double side = pie.MarksVisible ? markWidth + 20 : 0;
        const double vertical = pie.MarksVisible ? kFont + 16 : 0;
        // Radius and depth depend on each other, so a first radius without depth gives a trial
        // depth, which is then taken off the height. With 300 x 300 free and Depth3D 10: radius
        // 150, depth 15, final radius 142.5 and final depth 14.25, together 299.25 high.
        double radius = std::min(area_.width() - 2 * side, area_.height() - 2 * vertical) / 2;
        double depth = chart_.View3D ? radius * chart_.Depth3D / 100.0 : 0;
        radius = std::min(area_.width() - 2 * side, area_.height() - 2 * vertical - depth) / 2;
        // Also catches the negative radius that results when the margins exceed the room.
        if (radius < 8)
            return;
        depth = chart_.View3D ? radius * chart_.Depth3D / 100.0 : 0;
        const double cx = area_.L + area_.width() / 2;
        // The rim hangs below the circle, so the centre moves up by half the depth to keep the
        // whole body in the middle.
        const double cy = area_.T + (area_.height() - depth) / 2;
        // Degrees run counter-clockwise from the right-hand side. The sine is subtracted because
        // screen Y grows downwards; dy shifts a point down, towards the lower edge of the rim.
        const auto at = [&](double degrees, double r, double dy = 0) {
            const double a = degrees * std::numbers::pi / 180;
            return CanvasPoint{cx + r * std::cos(a), cy - r * std::sin(a) + dy};
        };
        // Arc points of every slice, at most two degrees apart.
        std::vector<std::pair<double, double>> sweeps;
        // Slices follow one another from the rotation angle on. A zero value still adds an entry
        // with a sweep of 0, which keeps the indexes in step with Points.
        double start = chart_.Rotation;
        for (const ChartPoint& point : pie.Points) {
            const double sweep = std::max(point.Value, 0.0) * 360 / total;
            sweeps.emplace_back(start, sweep);
            start += sweep;
        }
        const auto arc = [&](double from, double sweep, double dy) {
            std::vector<CanvasPoint> points;
            // A sweep of 90 degrees gives 45 steps and 46 points. At least one step is made, so
            // the division by steps below is always valid.
            const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 2)));
            for (int i = 0; i <= steps; ++i)
                points.push_back(at(from + sweep * i / steps, radius, dy));
            return points;
        };

        if (depth > 0) {
            // The rim, where it faces the viewer: the lower half of the circle.
            for (std::size_t k = 0; k < sweeps.size(); ++k) {
                const auto [from, sweep] = sweeps[k];
                std::vector<CanvasPoint> run;
                // Closes one stretch of visible rim: the outline goes along the circle and returns
                // shifted down by the depth. A single point encloses no area and is dropped.
                const auto flush = [&] {
                    if (run.size() >= 2) {
                        std::vector<CanvasPoint> band = run;
                        for (auto it = run.rbegin(); it != run.rend(); ++it)
                            band.push_back({it->X, it->Y + depth});
                        canvas_.polygon(band, shade(pie.Points[k].Color, 0.7), kBlack);
                        if (hits_ != nullptr)
                            hits_->add(seriesIndex, static_cast<int>(k), band);
                    }
                    run.clear();
                };
                // A slice can have two visible stretches: from 300 degrees with a sweep of 300 it
                // shows 300 to 360 and again 540 to 600. Flushing at each hidden point keeps them
                // as separate bands instead of joining them across the back.
                const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 2)));
                for (int i = 0; i <= steps; ++i) {
                    const double degrees = from + sweep * i / steps;
                    // The small tolerance keeps the points at 180 and 360 degrees, where rounding
                    // may leave the sine slightly above zero.
                    if (std::sin(degrees * std::numbers::pi / 180) <= 1e-9)
                        run.push_back(at(degrees, radius));
                    else
                        flush();
                }
                flush();
            }
        }
        // The top faces follow after all the rims, so they cover the rims' upper edges and are
        // found first by a backwards search of the outlines.
        for (std::size_t k = 0; k < sweeps.size(); ++k) {
            if (sweeps[k].second <= 0)
                continue;
            std::vector<CanvasPoint> slice{{cx, cy}};
            const std::vector<CanvasPoint> rim = arc(sweeps[k].first, sweeps[k].second, 0);
            slice.insert(slice.end(), rim.begin(), rim.end());
            canvas_.polygon(slice, pie.Points[k].Color, kBlack);
            if (hits_ != nullptr)
                hits_->add(seriesIndex, static_cast<int>(k), slice);
        }
        if (!pie.MarksVisible)
            return;
        // These point into marks, which must not grow from here on; spread() changes the Y values
        // through them.
        std::vector<Label*> left;
        std::vector<Label*> right;
        std::vector<CanvasPoint> ends(marks.size());
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const double middle = sweeps[k].first + sweeps[k].second / 2;
            const bool lower = std::sin(middle * std::numbers::pi / 180) < 0;
            // In the lower half the anchor moves down by the depth as well, so that the mark
            // clears the rim instead of lying on it.
            ends[k] = at(middle, radius + 14, lower ? depth : 0);
            marks[k].Y = ends[k].Y - (kFont + 4) / 2.0;
            (std::cos(middle * std::numbers::pi / 180) >= 0 ? right : left).push_back(&marks[k]);
        }
        spread(left, area_.T, area_.B);
        spread(right, area_.T, area_.B);
        // Runs only after both sides have been spread, because the leader lines need the final
        // heights. The side test must match the one that sorted the marks into left and right.
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const double middle = sweeps[k].first + sweeps[k].second / 2;
            const bool lower = std::sin(middle * std::numbers::pi / 180) < 0;
            const bool onRight = std::cos(middle * std::numbers::pi / 180) >= 0;
            const CanvasPoint rim = at(middle, radius, lower ? depth : 0);
            const double y = marks[k].Y + (kFont + 4) / 2.0;
            const double w = std::min(marks[k].Width, markWidth);
            // Keeps the box within the chart's sides, even if that moves it closer to the pie than
            // its anchor.
            const double x =
                onRight ? std::min(ends[k].X, area_.R - w) : std::max(ends[k].X - w, area_.L);
            // The line ends at the box edge nearest the pie: the left edge for marks on the right,
            // the right edge for the others.
            canvas_.line(rim, {onRight ? x : x + w, y}, kBlack);
            box({x, marks[k].Y}, w, elided(marks[k].Text, w - 6), kMarkFill);
        }
    }

    void drawBars(bool horizontal) {
        // Indexes into Series rather than a packed list of series, so that recorded outlines name
        // the same series when some are inactive.
        std::vector<int> active;
        std::size_t categories = 0;
        for (std::size_t s = 0; s < chart_.Series.size(); ++s) {
            if (chart_.Series[s].Active) {
                active.push_back(static_cast<int>(s));
                categories = std::max(categories, chart_.Series[s].Points.size());
            }
        }
        const auto seriesAt = [this](int s) -> const ChartSeries& {
            return chart_.Series[static_cast<std::size_t>(s)];
        };
        // The value range, with the stacks summed.
        double low = 0;
        double high = 0;
        std::vector<double> up(categories, 0);
        std::vector<double> down(categories, 0);
        for (const int s : active) {
            const ChartSeries& series = seriesAt(s);
            for (std::size_t i = 0; i < series.Points.size(); ++i) {
                const double value = series.Points[i].Value;
                // Positive and negative values pile up separately: 5, -2 and 3 in one category
                // give a range of -2 to 8, not a top of 6.
                if (chart_.Stacked) {
                    (value >= 0 ? up[i] : down[i]) += value;
                    high = std::max(high, up[i]);
                    low = std::min(low, down[i]);
                } else {
                    high = std::max(high, value);
                    low = std::min(low, value);
                }
            }
        }
        // Happens when there are no points or all are zero; an empty range would make the span
        // zero and map() divide by it.
        if (high <= low)
            high = low + 1;
        std::vector<std::string> names(categories);
        double nameWidth = 0;
        for (std::size_t i = 0; i < categories; ++i) {
            // The first active series with a label for the category names it; later series only
            // fill gaps.
            for (const int s : active) {
                const ChartSeries& series = seriesAt(s);
                if (i < series.Points.size() && !series.Points[i].Label.empty()) {
                    names[i] = series.Points[i].Label;
                    break;
                }
            }
            nameWidth = std::max(nameWidth, width(names[i]));
        }
        bool marks = false;
        double markWidth = 0;
        for (const int s : active) {
            if (!seriesAt(s).MarksVisible)
                continue;
            marks = true;
            for (const ChartPoint& point : seriesAt(s).Points)
                markWidth = std::max(markWidth, width(number(point.Value)) + 6);
        }

        // Percent of half the smaller side: 400 pixels with Depth3D 15 give 30. The same distance
        // is used to the right and upwards, so the back wall is the front plane moved diagonally.
        const double depthRoom =
            chart_.View3D ? std::min(area_.width(), area_.height()) * chart_.Depth3D / 200.0 : 0;
        // 90 and 270 count as turned, 0 and 180 do not; horizontal bars ignore the setting.
        const bool turned = !horizontal && chart_.BottomLabelAngle % 180 != 0;
        Rect plot = area_;
        double step = 1;
        // The ticks need the plot's length, which needs the widest tick label: twice round
        // settles it.
        for (int pass = 0; pass < 2; ++pass) {
            // Measured again in the second pass because low and high have been rounded outwards by
            // then and may print wider.
            const double tickWidth = std::max(width(number(low)), width(number(high)));
            plot = area_;
            if (horizontal) {
                plot.L += std::min(nameWidth, area_.width() * 0.35) + 8;
                // The right edge keeps room for marks beyond the longest bar or, without marks,
                // for half of the last tick label, which is centred on its line.
                plot.R -= depthRoom +
                          (marks ? std::min(markWidth, area_.width() * 0.3) + 8 : tickWidth / 2);
                plot.T += depthRoom;
                plot.B -= kFont + 6;
            } else {
                plot.L += tickWidth + 8;
                plot.R -= depthRoom;
                plot.T += depthRoom + (marks ? kFont + 10 : kFont / 2.0);
                plot.B -= turned ? std::min(nameWidth, area_.height() * 0.4) + 8 : kFont + 6;
            }
            const double length = horizontal ? plot.width() : plot.height();
            const double room = horizontal ? tickWidth + 16 : kFont * 2.5;
            // For 0 to 87 on a height of 200, the room of 27.5 allows 7 intervals; 87 / 7 is about
            // 12.4, so the step is 20 and the top becomes 100.
            step = niceStep((high - low) / std::max(1.0, std::floor(length / room)));
            low = std::floor(low / step) * step;
            high = std::ceil(high / step) * step;
        }
        // Margins can use up a small chart entirely, and the mapping below needs a plot with
        // positive sides.
        if (plot.width() < 4 || plot.height() < 4)
            return;
        const double span = high - low;
        // A category position (0..categories) and a value, on the screen.
        const auto map = [&](double category, double value) {
            const double along = (value - low) / span;
            const double across =
                category / static_cast<double>(std::max<std::size_t>(categories, 1));
            return horizontal
                       ? CanvasPoint{plot.L + along * plot.width(), plot.T + across * plot.height()}
                       : CanvasPoint{plot.L + across * plot.width(),
                                     plot.B - along * plot.height()};
        };
        // Wall depth; the bars below get their own, possibly smaller, depth.
        const double d = depthRoom;

        // The walls and the grid.
        if (d > 0) {
            // The left wall and the floor join the front edges of the plot to the back wall, which
            // is the plot moved by d to the right and d up. When d is 0 only that back wall
            // remains, flat behind the bars.
            canvas_.polygon({{plot.L, plot.B},
                             {plot.L + d, plot.B - d},
                             {plot.L + d, plot.T - d},
                             {plot.L, plot.T}},
                            kSideWall, kBlack);
            canvas_.polygon({{plot.L, plot.B},
                             {plot.R, plot.B},
                             {plot.R + d, plot.B - d},
                             {plot.L + d, plot.B - d}},
                            kSideWall, kBlack);
        }
        canvas_.polygon(corners({plot.L + d, plot.T - d, plot.R + d, plot.B - d}), kWall, kBlack);
        // Adding up steps gathers rounding errors; the half step of slack makes sure the last line
        // at high is still drawn.
        for (double v = low; v <= high + step / 2; v += step) {
            const CanvasPoint p = map(0, v);
            // A sum that should be zero can come out as a tiny remainder, so anything below a
            // millionth of a step is printed as 0.
            const std::string text = number(std::abs(v) < step / 1e6 ? 0 : v);
            if (horizontal) {
                canvas_.line({p.X + d, plot.T - d}, {p.X + d, plot.B - d}, kGrid);
                // Carries the grid line from the back wall forward to the axis, so that the tick
                // label stands under the line it belongs to.
                canvas_.line({p.X, plot.B}, {p.X + d, plot.B - d}, kGrid);
                canvas_.text({p.X - width(text) / 2, plot.B + 3}, text, kFont, kBlack, 0);
            } else {
                canvas_.line({plot.L + d, p.Y - d}, {plot.R + d, p.Y - d}, kGrid);
                canvas_.line({plot.L, p.Y}, {plot.L + d, p.Y - d}, kGrid);
                canvas_.text({plot.L - 5 - width(text), p.Y - kFont / 2.0}, text, kFont, kBlack, 0);
            }
        }
        canvas_.line({plot.L, plot.T}, {plot.L, plot.B}, kBlack);
        canvas_.line({plot.L, plot.B}, {plot.R, plot.B}, kBlack);

        // Every bar as a rectangle on the screen, then drawn: back faces first, so that the
        // fronts lie over them.
        struct Bar {
            int Series;
            int Point;
            Rect Front;
            Rgb Color;
        };
        std::vector<Bar> bars;
        const double room = chart_.BarWidthPercent / 100.0;
        std::vector<double> upBase(categories, 0);
        std::vector<double> downBase(categories, 0);
        for (std::size_t slot = 0; slot < active.size(); ++slot) {
            const ChartSeries& series = seriesAt(active[slot]);
            for (std::size_t i = 0; i < series.Points.size(); ++i) {
                const double value = series.Points[i].Value;
                double from = 0;
                double to = value;
                // Centres the group in its category: at 60 percent, category 2 runs from 2.2 to
                // 2.8.
                double c0 = static_cast<double>(i) + (1 - room) / 2;
                double c1 = c0 + room;
                if (chart_.Stacked) {
                    // The reference moves the running end of this category's stack, so 5 followed
                    // by 3 gives bars from 0 to 5 and from 5 to 8. Negative values grow from their
                    // own base in the other direction.
                    double& base = value >= 0 ? upBase[i] : downBase[i];
                    from = base;
                    to = base + value;
                    base = to;
                } else {
                    // Side by side, the group is split evenly: two series at 70 percent take 0.15
                    // to 0.5 and 0.5 to 0.85 of the first category. c1 must be computed after c0
                    // has moved.
                    const double share = room / static_cast<double>(active.size());
                    c0 += share * static_cast<double>(slot);
                    c1 = c0 + share;
                }
                const CanvasPoint a = map(c0, from);
                const CanvasPoint b = map(c1, to);
                // Which corner is left or upper depends on the direction and the sign, so the
                // rectangle is put in order here; the faces and marks rely on that.
                bars.push_back({active[slot],
                                static_cast<int>(i),
                                {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X),
                                 std::max(a.Y, b.Y)},
                                series.Points[i].Color});
            }
        }
        // A bar is never deeper than about half its own thickness, however deep the walls.
        const double band = (horizontal ? plot.height() : plot.width()) /
                            static_cast<double>(std::max<std::size_t>(categories, 1));
        const double thickness =
            band * room /
            (chart_.Stacked ? 1.0 : static_cast<double>(std::max<std::size_t>(active.size(), 1)));
        // With walls 30 deep and bars 20 thick, the bars get a depth of 12, which keeps a bar's
        // side from covering its neighbours.
        const double depth = std::min(d, thickness * 0.6);
        // Inside this and the next lambda, d is the depth of the bars and hides the wall depth of
        // the same name.
        const auto top = [d = depth](const Rect& r) {
            return std::vector<CanvasPoint>{
                {r.L, r.T}, {r.R, r.T}, {r.R + d, r.T - d}, {r.L + d, r.T - d}};
        };
        const auto right = [d = depth](const Rect& r) {
            return std::vector<CanvasPoint>{
                {r.R, r.T}, {r.R + d, r.T - d}, {r.R + d, r.B - d}, {r.R, r.B}};
        };
        const auto face = [this](const Bar& bar, const std::vector<CanvasPoint>& outline,
                                 Rgb color) {
            // Faces are recorded along with being painted, so pointing at the top or side of a bar
            // finds it just as its front does.
            canvas_.polygon(outline, color, kBlack);
            if (hits_ != nullptr)
                hits_->add(bar.Series, bar.Point, outline);
        };
        // A bar of nothing is not drawn (its mark still is): in 3D its side alone would
        // stand there as a wall.
        const auto empty = [horizontal](const Bar& bar) {
            return (horizontal ? bar.Front.width() : bar.Front.height()) < 0.5;
        };
        if (depth > 0) {
            for (const Bar& bar : bars) {
                if (empty(bar))
                    continue;
                face(bar, top(bar.Front), shade(bar.Color, 0.85));
                face(bar, right(bar.Front), shade(bar.Color, 0.65));
            }
        }
        for (const Bar& bar : bars) {
            if (!empty(bar))
                face(bar, corners(bar.Front), bar.Color);
        }
        // Without negative values the zero line coincides with the axis already drawn. It uses the
        // front plane, over the bars, to mark where they change direction.
        if (low < 0) {
            const CanvasPoint zero = map(0, 0);
            const CanvasPoint end = map(static_cast<double>(categories), 0);
            canvas_.line(zero, end, kBlack);
        }

        // The category names.
        for (std::size_t i = 0; i < categories; ++i) {
            const CanvasPoint centre = map(static_cast<double>(i) + 0.5, low);
            if (horizontal) {
                // The room equals what was reserved left of the plot, so only names longer than
                // the 35 percent cap are shortened.
                const std::string name = elided(names[i], plot.L - area_.L - 8);
                canvas_.text({plot.L - 5 - width(name), centre.Y - kFont / 2.0}, name, kFont,
                             kBlack, 0);
            } else if (turned) {
                const std::string name =
                    elided(names[i], plot.B < area_.B ? area_.B - plot.B - 6 : 0);
                // At 270 degrees the text reads downwards and its body lies left of the given
                // corner, so the corner goes half a font height right of the centre.
                canvas_.text({centre.X + kFont / 2.0, plot.B + 4}, name, kFont, kBlack, 270);
            } else {
                const std::string name = elided(names[i], band);
                canvas_.text({centre.X - width(name) / 2, plot.B + 3}, name, kFont, kBlack, 0);
            }
        }

        // The marks, at the end of their bars.
        for (const Bar& bar : bars) {
            const ChartSeries& series = seriesAt(bar.Series);
            if (!series.MarksVisible)
                continue;
            const double value = series.Points[static_cast<std::size_t>(bar.Point)].Value;
            const std::string text = number(value);
            const double w = width(text) + 6;
            const double h = kFont + 4;
            CanvasPoint at;
            // Positive marks also step past the bar's depth, since the side or top face lies
            // beyond the front there; negative ends have no such face. The half depth in the other
            // coordinate centres the mark on the whole body.
            if (horizontal) {
                const double y = (bar.Front.T + bar.Front.B) / 2 - depth / 2 - h / 2;
                at = value >= 0 ? CanvasPoint{bar.Front.R + depth + 3, y}
                                : CanvasPoint{bar.Front.L - w - 3, y};
            } else {
                const double x = (bar.Front.L + bar.Front.R) / 2 + depth / 2 - w / 2;
                at = value >= 0 ? CanvasPoint{x, bar.Front.T - depth - h - 3}
                                : CanvasPoint{x, bar.Front.B + 3};
            }
            box(at, w, text, kMarkFill);
        }
    }

    const Chart& chart_;
    ChartCanvas& canvas_;
    const UserLocale& locale_;
    ChartHits* hits_;
    // The room still free. Title and legend shrink it, so its meaning depends on how far draw()
    // has come.
    Rect area_;
};

bool inside(const std::vector<CanvasPoint>& outline, double x, double y) {
    bool in = false;
    // Counts the edges crossed by a ray to the right; an odd number means inside. An edge counts
    // only if its ends lie on different sides of y, so a shared corner is not counted twice and
    // horizontal edges never reach the division.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const CanvasPoint& a = outline[i];
        const CanvasPoint& b = outline[j];
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
            in = !in;
    }
    return in;
}

} // namespace

void ChartHits::add(int series, int point, std::vector<CanvasPoint> outline) {
    // The order of the calls is the painting order, which pointAt() depends on.
    shapes_.push_back({series, point, std::move(outline)});
}

int ChartHits::pointAt(int series, double x, double y) const {
    // Searches from the last outline painted, so the topmost one decides. If that belongs to
    // another series the answer is -1, even when the wanted series lies underneath.
    for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it) {
        if (!it->Outline.empty() && inside(it->Outline, x, y))
            return it->Series == series ? it->Point : -1;
    }
    return -1;
}

void drawChart(const Chart& chart, ChartCanvas& canvas, int width, int height,
               const UserLocale& locale, ChartHits* hits) {
    // Cleared before painting, so a chart that draws nothing leaves no outlines of the previous
    // picture behind. Callers that only need the picture pass null.
    if (hits != nullptr)
        hits->clear();
    Painter(chart, canvas, locale, hits).draw(width, height);
}

} // namespace vorsetta
