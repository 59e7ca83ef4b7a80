/*
 * Shows a shared list of lines as a list view that draws its own rows. States and colours live in
 * the list: their setters write there and have the model announce the row, and the view then comes
 * back through the delegate to DrawItem. Toggling by mouse or space bar goes the same way through
 * advance(). Changes of look only repaint the viewport, while a new line height or extent also
 * makes the view lay out its items again.
 */
#include "controls/TBKCheckListBox.h"

#include "controls/CheckListModel.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace vorsetta {

namespace {

QColor toQColor(ListColor color) {
    return QColor::fromRgb(static_cast<QRgb>(color));
}

// The size of the check box when it does not follow the line's height.
constexpr int kFixedBoxSize = 13;

} // namespace

// Hands the drawing of every line to the box and gives every line the box's line height
// and extent.
class TBKCheckListBox::Delegate : public QAbstractItemDelegate {
public:
    // The box becomes the parent and so deletes the delegate, which the view itself would not do.
    explicit Delegate(TBKCheckListBox& box) : QAbstractItemDelegate(&box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // DrawItem narrows the clip and changes pen and font without putting them back; this pair
        // keeps that from the focus frame and from the next line.
        painter->save();
        box_.DrawItem(*painter, index.row(), option.rect,
                      option.state.testFlag(QStyle::State_Selected));
        painter->restore();
        // As a list box does after every owner-drawn line: the focus frame on the current
        // line, so the keyboard user sees which line the space bar toggles.
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = option.state.testFlag(QStyle::State_Selected)
                                        ? QColor(Qt::black)
                                        : toQColor(box_.ItemColor(index.row()));
            box_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &box_);
        }
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The text is not measured, so a line longer than the box can be scrolled to its end only
        // if the extent was set wide enough.
        return {box_.horizontalExtent(), box_.ItemHeight()};
    }

    // Tells the view that every line's size changed.
    void sizesChanged() { emit sizeHintChanged({}); }

private:
    TBKCheckListBox& box_;
};

TBKCheckListBox::TBKCheckListBox(GroupList& lines, QWidget* parent)
    : QListView(parent), lines_(lines), model_(new CheckListModel(lines, this)) {
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    // Every line has the same height: the view lays out tens of thousands of them without
    // asking each one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
}

TBKCheckListBox::~TBKCheckListBox() = default;

void TBKCheckListBox::setItemState(int index, std::uint8_t state) {
    if (!lines_.valid(index) || lines_.ItemState(index) == state)
        return;
    lines_.setItemState(index, state);
    repaintLine(index);
}

void TBKCheckListBox::setItemColor(int index, ListColor color) {
    lines_.setItemColor(index, color);
    repaintLine(index);
}

void TBKCheckListBox::setItemFontColor(int index, ListColor color) {
    lines_.setItemFontColor(index, color);
    repaintLine(index);
}

void TBKCheckListBox::setFlat(bool flat) {
    assignAndRepaint(FFlat, flat);
}

void TBKCheckListBox::setFixedSize(bool fixed) {
    assignAndRepaint(FFixedSize, fixed);
}

void TBKCheckListBox::setOffset(int offset) {
    assignAndRepaint(FOffset, offset);
}

void TBKCheckListBox::setBmpChecked(const QPixmap& bitmap) {
    FBmpChecked = bitmap;
    // The lines are painted on the viewport, a child widget, so the update has to go there and not
    // to the box.
    viewport()->update();
}

void TBKCheckListBox::setBmpGrayed(const QPixmap& bitmap) {
    FBmpGrayed = bitmap;
    viewport()->update();
}

void TBKCheckListBox::setBmpUnchecked(const QPixmap& bitmap) {
    FBmpUnchecked = bitmap;
    viewport()->update();
}

template <typename T> void TBKCheckListBox::assignAndRepaint(T& field, T value) {
    if (field == value)
        return;
    field = value;
    viewport()->update();
}

void TBKCheckListBox::setItemHeight(int height) {
    // A height of 0 or less would leave the lines no area, and an unchanged one would cost a
    // layout for nothing.
    if (height <= 0 || height == FItemHeight)
        return;
    FItemHeight = height;
    relayout();
}

void TBKCheckListBox::setHorizontalExtent(int width) {
    if (width < 0 || width == FHorizontalExtent)
        return;
    FHorizontalExtent = width;
    relayout();
}

void TBKCheckListBox::setOnDrawItem(DrawItemHandler handler) {
    FOnDrawItem = std::move(handler);
    viewport()->update();
}

void TBKCheckListBox::linesReset() {
    model_->reset();
}

void TBKCheckListBox::linesChanged() {
    model_->changed(CheckListModel::kAllRows);
}

void TBKCheckListBox::relayout() {
    // The cast holds only while the delegate is the one installed by the constructor, so the box
    // must not be given another kind.
    static_cast<Delegate*>(itemDelegate())->sizesChanged();
}

void TBKCheckListBox::repaintLine(int index) {
    // Needed because changed() takes an index out of range to mean every row: a wrong index would
    // repaint the whole box.
    if (lines_.valid(index))
        model_->changed(index);
}

bool TBKCheckListBox::bitmapsSet() const {
    // All three are required, since with two a line in the remaining state would have no picture.
    return !FBmpChecked.isNull() && !FBmpGrayed.isNull() && !FBmpUnchecked.isNull();
}

int TBKCheckListBox::lineAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

QRect TBKCheckListBox::lineRect(int index) const {
    return visualRect(model_->index(index));
}

void TBKCheckListBox::DrawItem(QPainter& painter, int index, QRect rect, bool selected) {
    if (FOnDrawItem) {
        FOnDrawItem(painter, index, rect, selected);
        return;
    }
    const std::uint8_t state = lines_.ItemState(index);
    const QColor background = selected ? QColor(Qt::black) : toQColor(lines_.ItemColor(index));
    const QColor text = selected ? QColor(Qt::white) : toQColor(lines_.ItemFontColor(index));
    painter.fillRect(rect, background);

    int x = 0;
    if (bitmapsSet()) {
        const QPixmap& bitmap = state == kItemUnchecked ? FBmpUnchecked
                                : state == kItemGrayed  ? FBmpGrayed
                                                        : FBmpChecked;
        x = rect.left() + FOffset;
        // The size in layout units, not in the bitmap's own pixels: one of 26 pixels with a device
        // ratio of 2 takes up 13, and both the centring and the start of the text depend on that.
        const QSize size = bitmap.deviceIndependentSize().toSize();
        painter.drawPixmap(x, rect.top() + (rect.height() - size.height()) / 2, bitmap);
        x += size.width() + FOffset;
    } else {
        QRect box;
        if (FFixedSize) {
            box = QRect(rect.left() + FOffset, rect.top() + (rect.height() - kFixedBoxSize) / 2,
                        kFixedBoxSize, kFixedBoxSize);
        } else {
            const int side = rect.height() - 2;
            box = QRect(rect.left() + FOffset, rect.top() + 1, side, side);
        }
        drawSystemBox(painter, box, state);
        // With the offset of 4 and the fixed box, the text starts 4 + 13 + 4 = 21 pixels from the
        // line's left.
        x = box.left() + box.width() + FOffset;
    }

    const QFontMetrics metrics(font());
    const int y = rect.top() + (rect.height() - metrics.height()) / 2;
    QRect textRect = rect;
    textRect.setLeft(x);
    // Intersecting respects the clip already in force and keeps a long text from running out of
    // its line.
    painter.setClipRect(textRect, Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(text);
    // y is the top of the vertically centred text, and the ascent takes it down to the baseline
    // that drawText wants.
    painter.drawText(QPoint(x, y + metrics.ascent()), QString::fromUtf8(lines_.text(index)));
}

void TBKCheckListBox::drawSystemBox(QPainter& painter, const QRect& box, std::uint8_t state) const {
    if (!FFlat) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = box;
        // initFrom() copies the state of the whole list box; left in, focus or hover would show on
        // every line's check box.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= state == kItemUnchecked ? QStyle::State_Off
                        : state == kItemChecked ? QStyle::State_On
                                                : QStyle::State_NoChange;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        return;
    }
    // The flat box: a white square in a one-pixel frame, the tick black when checked and
    // gray when grayed.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep the frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (state != kItemUnchecked) {
        // In a 13 pixel box the inner area is 7 by 7, and the tick runs from (3, 6.5) through
        // (5.8, 10) to (10, 3) with a pen 1.625 wide.
        const QRectF inner = QRectF(box).adjusted(3, 3, -3, -3);
        QPainterPath tick;
        tick.moveTo(inner.left(), inner.top() + inner.height() * 0.5);
        tick.lineTo(inner.left() + inner.width() * 0.4, inner.bottom());
        tick.lineTo(inner.right(), inner.top());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(state == kItemChecked ? QColor(Qt::black) : QColor(128, 128, 128),
                            std::max(1.5, box.height() / 8.0)));
        painter.drawPath(tick);
    }
    painter.restore();
}

void TBKCheckListBox::advance(int index) {
    // The list picks the next state, told whether grayed is allowed; the box adds just the
    // repaint.
    lines_.advanceItemState(index, FAllowGrayed);
    repaintLine(index);
}

void TBKCheckListBox::toggleAt(const QPoint& point, Qt::MouseButton button) {
    const int index = lineAt(point);
    if (index < 0 || button != Qt::LeftButton)
        return;
    const QRect rect = lineRect(index);
    const int from = rect.left() + FOffset;
    // The zone is the line's height less 2, whichever box is drawn: at height 16 and offset 4 it
    // covers x from 4 to 17. Only x is compared, so a press just above or below the box counts
    // too. The line's rectangle moves with horizontal scrolling, and the zone with it.
    if (point.x() >= from && point.x() < from + rect.height() - 2)
        advance(index);
}

void TBKCheckListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // The state is advanced before the base class moves the selection, so whoever hears of the
    // selection or of lineClicked finds the new state in the list.
    toggleAt(point, event->button());
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && lineAt(point) >= 0)
        emit lineClicked(lineAt(point));
}

void TBKCheckListBox::keyPressEvent(QKeyEvent* event) {
    // Remembered before the base class handles the key, to tell afterwards whether it moved the
    // current line: Down on the last line leaves it in place and emits nothing.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    if (current >= 0 && event->key() == Qt::Key_Space)
        advance(current);
    QListView::keyPressEvent(event);
    const int now = currentIndex().isValid() ? currentIndex().row() : -1;
    if (now >= 0 && now != current)
        emit lineClicked(now);
}

void TBKCheckListBox::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // The line height follows the font from here on, so a height set by hand lasts until the next
    // font change.
    if (event->type() == QEvent::FontChange)
        setItemHeight(QFontMetrics(font()).height());
}

} // namespace vorsetta
