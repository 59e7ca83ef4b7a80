/*
 * Paints a gradient band with the company text at the left and the window's title after it. The
 * title is not stored: each paint reads it from the top-level window. On showing, the band
 * installs itself as an event filter on that window, and a title change seen there schedules a
 * repaint.
 */
#include "controls/TMSOfficeCaption.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace vorsetta {

namespace {

QFont captionFont(const QFont& base, bool italic) {
    QFont font = base;
    font.setBold(true);
    font.setItalic(italic);
    font.setPointSizeF(base.pointSizeF() * 1.15);
    return font;
}

} // namespace

TMSOfficeCaption::TMSOfficeCaption(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TMSOfficeCaption::setCompanyText(const QString& text) {
    companyText_ = text;
    update();
}

QString TMSOfficeCaption::captionText() const {
    const QWidget* top = window();
    // A band that is itself the top-level window has no caption to show.
    return top != nullptr && top != this ? top->windowTitle() : QString();
}

QSize TMSOfficeCaption::sizeHint() const {
    const QFontMetrics metrics(captionFont(font(), true));
    // Four pixels above and below the text; the fixed vertical size policy holds the band to this
    // height.
    return {200, metrics.height() + 8};
}

void TMSOfficeCaption::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The band is made before it has a window; from its first showing it follows the title.
    QWidget* top = window();
    // Showing the band again in the same window changes nothing; after a move to another window,
    // the filter moves along with it.
    if (top != watched_ && top != this) {
        if (watched_ != nullptr)
            watched_->removeEventFilter(this);
        watched_ = top;
        watched_->installEventFilter(this);
    }
}

bool TMSOfficeCaption::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::WindowTitleChange)
        update();
    // The title change is only observed, and the event still goes on to the window.
    return QWidget::eventFilter(watched, event);
}

void TMSOfficeCaption::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, QColor(0, 255, 255)); // aqua
    gradient.setColorAt(1, palette().color(QPalette::Window));
    painter.fillRect(rect(), gradient);

    painter.setPen(QColor(255, 0, 0));
    const QRect area = rect().adjusted(4, 0, -4, 0);
    const QFont company = captionFont(font(), true);
    painter.setFont(company);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, companyText_);
    // Measured in the italic company font, before the upright one is set, so the title starts two
    // spaces after the company text. With no company text, only those two spaces remain.
    const int shift = QFontMetrics(company).horizontalAdvance(companyText_ + QStringLiteral("  "));
    painter.setFont(captionFont(font(), false));
    painter.drawText(area.adjusted(shift, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     captionText());
}

} // namespace vorsetta
