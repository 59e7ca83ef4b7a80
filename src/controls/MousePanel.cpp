/*
 * Fills itself with one colour and turns mouse events into signals that carry the x position
 * inside the panel.
 */
#include "controls/MousePanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorsetta {

MousePanel::MousePanel(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {}

void MousePanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
}

void MousePanel::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->position().toPoint().x());
}

void MousePanel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->position().toPoint().x());
}

void MousePanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseUp(event->button(), at.x());
    // After a press the panel keeps receiving the mouse even outside its area; a release out there
    // gives mouseUp but no clicked.
    if (event->button() == Qt::LeftButton && rect().contains(at))
        emit clicked();
}

} // namespace vorsetta
