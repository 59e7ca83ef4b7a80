/*
 * Paints a looping picture from two pieces of state, the clip and the frame number. Each timer
 * tick advances the frame and asks for a repaint, and painting works out its positions from the
 * widget's current size, the subject first and the glass over it. Stopping halts the timer alone,
 * so the last frame can still be painted.
 */
#include "controls/TAnimazione.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vorsetta {

namespace {

constexpr int kFrameMs = 60;
// At 60 ms a frame, 48 frames make a round of 2880 ms.
constexpr int kFrames = 48; // one round of the glass

} // namespace

TAnimazione::TAnimazione(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // After frame 47 comes 0, the next step on the circle, so the loop shows no jump.
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void TAnimazione::play(Clip clip) {
    clip_ = clip;
    frame_ = 0;
    timer_.start();
    // Shows the new clip at once instead of after the first interval.
    update();
}

void TAnimazione::stop() {
    timer_.stop();
}

void TAnimazione::drawSubject(QPainter& p, const QRectF& area) const {
    const QPen ink(QColor(50, 50, 70), 2);
    p.setPen(ink);
    switch (clip_) {
    case Clip::FindComputer: {
        // The screen takes the top 62 percent of the height, the stand the next 14 and the base
        // the last 20.
        const QRectF screen(area.left(), area.top(), area.width(), area.height() * 0.62);
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(screen, 4, 4);
        p.setBrush(QColor(40, 90, 160));
        p.drawRect(screen.adjusted(7, 7, -7, -7));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(area.center().x() - area.width() * 0.1, screen.bottom(),
                          area.width() * 0.2, area.height() * 0.14));
        p.drawRoundedRect(QRectF(area.left() + area.width() * 0.1,
                                 area.bottom() - area.height() * 0.2, area.width() * 0.8,
                                 area.height() * 0.2),
                          3, 3);
        break;
    }
    case Clip::FindFolder: {
        // The path starts at the tab's top left corner; the tab is flat up to 38 percent of the
        // width and slopes down to the body's top edge at 48 percent.
        QPainterPath folder(QPointF(area.left(), area.top() + area.height() * 0.15));
        folder.lineTo(area.left() + area.width() * 0.38, area.top() + area.height() * 0.15);
        folder.lineTo(area.left() + area.width() * 0.48, area.top() + area.height() * 0.28);
        folder.lineTo(area.right(), area.top() + area.height() * 0.28);
        folder.lineTo(area.right(), area.bottom());
        folder.lineTo(area.left(), area.bottom());
        folder.closeSubpath();
        p.setBrush(QColor(235, 200, 90));
        p.drawPath(folder);
        break;
    }
    case Clip::FindFile: {
        const qreal fold = area.width() * 0.28;
        QPainterPath sheet(area.topLeft() + QPointF(area.width() * 0.15, 0));
        sheet.lineTo(area.right() - area.width() * 0.15 - fold, area.top());
        sheet.lineTo(area.right() - area.width() * 0.15, area.top() + fold);
        sheet.lineTo(area.right() - area.width() * 0.15, area.bottom());
        sheet.lineTo(area.left() + area.width() * 0.15, area.bottom());
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        for (int line = 1; line <= 5; ++line) {
            // Sevenths of the space under the fold: five lines leave the last two sevenths blank.
            const qreal y = area.top() + fold + line * (area.height() - fold) / 7;
            p.drawLine(QPointF(area.left() + area.width() * 0.25, y),
                       QPointF(area.right() - area.width() * 0.25, y));
        }
        break;
    }
    }
}

void TAnimazione::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In a widget of 160 by 120 the side is 72 and the subject 72 by 57.6, with its top at 24.
    const qreal side = std::min(width(), height()) * 0.6;
    const QRectF subject(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side * 0.8);
    drawSubject(p, subject);

    // The glass goes round the subject.
    const qreal angle = 2 * std::numbers::pi * frame_ / kFrames;
    // The path is an ellipse, wider than high, and runs clockwise because y grows downwards.
    const QPointF centre(subject.center().x() + side * 0.32 * std::cos(angle),
                         subject.center().y() + side * 0.22 * std::sin(angle));
    const qreal radius = side * 0.16;
    p.setPen(QPen(QColor(30, 30, 30), side * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at 0.7 of the radius on both axes, about 0.99 from the centre, so the lens
    // drawn next covers the joint.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.9, radius * 1.9));
    p.setPen(QPen(QColor(30, 30, 30), side * 0.03));
    p.setBrush(QColor(210, 235, 255, 170));
    p.drawEllipse(centre, radius, radius);
}

} // namespace vorsetta
