/*
 * Paints the icons with QPainter the first time a list is asked for and keeps them for the rest of
 * the run. tools(), tree() and files() each hold a static vector filled by its make function,
 * which passes drawing functions to draw(). Small helpers such as tick, folder and box paint the
 * shapes that several pictures share. The position of a picture in its vector is the index by
 * which controls find it, so new pictures belong at the end.
 */
#include "views/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <numbers>

namespace vorsetta {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Draws on a 24 x 24 (tools) or 16 x 16 (tree, files) grid, at twice the size for sharp
// pictures on dense screens.
QIcon draw(QSize size, const Drawing& drawing) {
    // The icon gets one pixmap per scale, for example 24 and 48 pixels for a tool. The painter is
    // scaled to match, so a drawing uses the same grid coordinates for both.
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        drawing(painter);
        // The painter has to let go of the pixmap before the icon takes its copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The width is in grid units and grows with the painter's scale: 1.2 becomes 2.4 pixels in the
// double-size pixmap.
QPen outline(const QColor& color, qreal width = 1.2) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// `at` is the top left corner of the tick's box, which is 7 by 5.5 units times `scale`. At (6.5,
// 7.5) with scale 1.5 the stroke runs from (6.5, 12) down to (10.25, 15.75) and up to (17, 7.5).
// The brush is cleared because drawPath would otherwise fill the open path with the colour of the
// shape beneath.
void tick(QPainter& p, QPointF at, qreal scale, const QColor& color) {
    p.setPen(outline(color, 2.0 * scale));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(at + QPointF(0, 3 * scale));
    path.lineTo(at + QPointF(2.5 * scale, 5.5 * scale));
    path.lineTo(at + QPointF(7 * scale, 0));
    p.drawPath(path);
}

// The outline is a darker shade of `body`, so one colour is enough to tell the folders apart. The
// coordinates fit the 16 x 16 grid only.
void folder(QPainter& p, const QColor& body) {
    p.setPen(outline(body.darker(170)));
    p.setBrush(body);
    QPainterPath path(QPointF(1.5, 4));
    path.lineTo(6, 4);
    path.lineTo(7.5, 5.5);
    path.lineTo(14.5, 5.5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
}

void drive(QPainter& p) {
    p.setPen(outline(QColor(70, 70, 80)));
    p.setBrush(QColor(190, 195, 205));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6.5), 1.5, 1.5);
    // The small light is filled without an outline, which would cover most of its 2 units.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 60));
    p.drawEllipse(QRectF(11, 9, 2, 2));
}

// Takes its rectangle from the caller because it serves both grids. The lid line lies a third of
// the way down: at 14.5 for a top of 11.5 and a height of 9.
void box(QPainter& p, const QRectF& r) {
    p.setPen(outline(QColor(110, 70, 30)));
    p.setBrush(QColor(205, 150, 85));
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.top() + r.height() / 3),
               QPointF(r.right(), r.top() + r.height() / 3));
}

// `from` and `to` must differ, since their distance is a divisor. d is the unit vector along the
// shaft and n the one across it; each side of the head ends 4 units back and 3 to the side. An
// arrow from (12, 2) to (12, 10) gets its head ends at (9, 6) and (15, 6).
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(outline(color, 2.2));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 4 + n * 3);
    p.drawLine(to, to - d * 4 - n * 3);
}

// The drawings hold `ink` by reference, so they must run before this function returns, as the loop
// at the end does. Their order here is the order of the tool bar indexes.
std::vector<QIcon> makeTools() {
    const QColor ink(40, 40, 60);
    std::vector<Drawing> drawings = {
        [&](QPainter& p) { // 0 scan: a magnifying glass over a drive
            p.setPen(outline(ink));
            p.setBrush(QColor(190, 195, 205));
            p.drawRoundedRect(QRectF(2.5, 13.5, 15, 7), 1.5, 1.5);
            p.setPen(outline(QColor(30, 90, 200), 2.2));
            p.setBrush(QColor(210, 230, 255, 200));
            p.drawEllipse(QRectF(9, 2.5, 10, 10));
            p.drawLine(QPointF(17.5, 11), QPointF(21.5, 15));
        },
        [&](QPainter& p) { // 1 hunt: a target
            for (int ring = 0; ring < 3; ++ring) {
                p.setPen(outline(QColor(200, 30, 30), 1.8));
                p.setBrush(ring % 2 == 0 ? QColor(255, 235, 235) : QColor(230, 60, 60));
                // The insets are 2.5, 6 and 9.5, giving circles 19, 12 and 5 units wide. The
                // largest comes first, so that the smaller ones stay visible on top.
                const qreal inset = 2.5 + ring * 3.5;
                p.drawEllipse(QRectF(inset, inset, 24 - 2 * inset, 24 - 2 * inset));
            }
        },
        [&](QPainter& p) { // 2 stop: an octagon
            QPolygonF octagon;
            for (int i = 0; i < 8; ++i) {
                // The half step of 22.5 degrees turns the octagon so that it has flat sides at the
                // top and bottom instead of corners.
                const qreal a = (i * 45 + 22.5) * std::numbers::pi / 180;
                octagon << QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
            }
            p.setPen(outline(QColor(120, 0, 0)));
            p.setBrush(QColor(210, 30, 30));
            p.drawPolygon(octagon);
            p.setPen(outline(Qt::white, 2.2));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
        },
        [&](QPainter& p) { // 3 mark: a ticked box
            p.setPen(outline(ink));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 3.5, 17, 17));
            tick(p, QPointF(6.5, 7.5), 1.5, QColor(20, 150, 40));
        },
        [&](QPainter& p) { // 4 delete: a waste bin
            p.setPen(outline(ink));
            p.setBrush(QColor(170, 180, 195));
            QPainterPath bin(QPointF(6, 7));
            bin.lineTo(18, 7);
            bin.lineTo(16.5, 21);
            bin.lineTo(7.5, 21);
            bin.closeSubpath();
            p.drawPath(bin);
            p.drawLine(QPointF(4, 5.5), QPointF(20, 5.5));
            p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
            for (const qreal x : {10.0, 12.0, 14.0})
                p.drawLine(QPointF(x, 9.5), QPointF(x, 18.5));
        },
        [&](QPainter& p) { // 5 archive: a box with an arrow going in
            box(p, QRectF(3.5, 11.5, 17, 9));
            arrow(p, QPointF(12, 2), QPointF(12, 10), QColor(20, 120, 40));
        },
        [&](QPainter& p) { // 6 restore: a box with an arrow coming out
            // The same box as for archive, with the ends of the arrow swapped.
            box(p, QRectF(3.5, 11.5, 17, 9));
            arrow(p, QPointF(12, 10), QPointF(12, 2), QColor(30, 90, 200));
        },
        [&](QPainter& p) { // 7 list: a sheet with lines
            p.setPen(outline(ink));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 2.5, 13, 19));
            for (int line = 0; line < 5; ++line)
                p.drawLine(QPointF(8, 6.5 + line * 3), QPointF(16, 6.5 + line * 3));
        },
        [&](QPainter& p) { // 8 print: a printer
            p.setPen(outline(ink));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7.5, 2.5, 9, 7));
            p.setBrush(QColor(160, 165, 175));
            p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
            // The lower sheet is drawn after the body, because it starts at 14.5 and must cover
            // the body's edge at 17.5.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 14.5, 11, 7));
        },
        [&](QPainter& p) { // 9 options: a gear
            p.setPen(outline(ink));
            p.setBrush(QColor(150, 160, 175));
            QPainterPath gear;
            for (int i = 0; i < 16; ++i) {
                // Sixteen points stand 22.5 degrees apart, alternating between radius 10 and 7.5,
                // which makes eight teeth. The first lies at (22, 12).
                const qreal a = i * std::numbers::pi / 8;
                const qreal r = i % 2 == 0 ? 10 : 7.5;
                const QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
                if (i == 0)
                    gear.moveTo(pt);
                else
                    gear.lineTo(pt);
            }
            gear.closeSubpath();
            p.drawPath(gear);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(9, 9, 6, 6));
        },
        [&](QPainter& p) { // 10 help: a question mark in a circle
            p.setPen(outline(QColor(20, 70, 170)));
            p.setBrush(QColor(60, 120, 220));
            p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
            QFont font;
            // A size in pixels, unlike one in points, does not depend on the screen's resolution,
            // so the character keeps its proportion to the circle.
            font.setPixelSize(15);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
        },
        [&](QPainter& p) { // 11 rename: a pencil over a label
            p.setPen(outline(ink));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 13.5, 19, 7));
            p.setPen(outline(QColor(150, 100, 20), 3));
            p.drawLine(QPointF(9, 15), QPointF(19, 4));
        },
    };
    std::vector<QIcon> icons;
    for (const Drawing& drawing : drawings)
        icons.push_back(draw(ImageList::kToolSize, drawing));
    return icons;
}

// The order must match the image numbers stored in the nodes. Even positions hold the plain
// picture and odd ones the same subject with a tick; for folders the colour changes too, from grey
// to yellow.
std::vector<QIcon> makeTree() {
    const QColor green(20, 150, 40);
    const QColor plainFolder(235, 200, 90);
    const QColor greyFolder(205, 205, 200);
    return {
        draw(ImageList::kTreeSize, [&](QPainter& p) { folder(p, greyFolder); }),
        draw(ImageList::kTreeSize,
             [&](QPainter& p) {
                 folder(p, plainFolder);
                 tick(p, QPointF(5, 6), 1.0, green);
             }),
        draw(ImageList::kTreeSize, [&](QPainter& p) { drive(p); }),
        draw(ImageList::kTreeSize,
             [&](QPainter& p) {
                 drive(p);
                 tick(p, QPointF(3, 1), 1.0, green);
             }),
        draw(ImageList::kTreeSize, [&](QPainter& p) { box(p, QRectF(1.5, 4.5, 13, 9)); }),
        draw(ImageList::kTreeSize,
             [&](QPainter& p) {
                 box(p, QRectF(1.5, 4.5, 13, 9));
                 tick(p, QPointF(5, 6), 1.0, green);
             }),
    };
}

std::vector<QIcon> makeFiles() {
    return {draw(ImageList::kTreeSize,
                 [](QPainter& p) { tick(p, QPointF(3.5, 4.5), 1.2, QColor(200, 20, 20)); })};
}

} // namespace

// The pictures are made on the first call, which must come after the QGuiApplication exists, as
// QPixmap requires. The returned reference stays valid, so callers need not copy the vector.
const std::vector<QIcon>& ImageList::tools() {
    static const std::vector<QIcon> icons = makeTools();
    return icons;
}

// The tree model asks for this list for each node image it shows, so painting the icons anew on
// every call would be costly.
const std::vector<QIcon>& ImageList::tree() {
    static const std::vector<QIcon> icons = makeTree();
    return icons;
}

const std::vector<QIcon>& ImageList::files() {
    static const std::vector<QIcon> icons = makeFiles();
    return icons;
}

} // namespace vorsetta
