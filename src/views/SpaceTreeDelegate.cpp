/*
 * Paints the tree's cells in one of two ways, depending on whether the model gives a value for
 * ShareRole. Without one, the standard painting runs; with one, the style draws the empty cell and
 * paint adds the bar and the percentage itself. Both ways go through initStyleOption, which takes
 * the check box out.
 */
#include "views/SpaceTreeDelegate.h"

#include "views/SpaceTreeModel.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace vorsetta {

namespace {

constexpr int kBarMargin = 2;

} // namespace

void SpaceTreeDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    // The base call must come first: it sets the check indicator when the model answers
    // CheckStateRole.
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
}

bool SpaceTreeDelegate::editorEvent(QEvent* /*event*/, QAbstractItemModel* /*model*/,
                                    const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& /*index*/) {
    // The base class would toggle the check state on a click or the space key.
    return false;
}

void SpaceTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QVariant share = index.data(SpaceTreeModel::ShareRole);
    if (!share.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The text is held back so that the style draws only the background and selection; it goes on
    // last, at the right.
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // The bar takes the room the percentage leaves, so the figure always reads whole.
    const QRect cell = option.rect.adjusted(kBarMargin, kBarMargin, -kBarMargin, -kBarMargin);
    // Room for the widest figure is reserved in every row, so the bars have equal length. A cell
    // 96 wide after its margins, with a text width of 40, leaves 96 - 40 - 2 = 54 for the bar.
    const int textWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("100.0 %"));
    const QRect track(cell.left(), cell.top(), std::max(0, cell.width() - textWidth - kBarMargin),
                      cell.height());
    const double fraction = std::clamp(share.toDouble(), 0.0, 1.0);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    if (track.width() > 2)
        painter->drawRect(track.adjusted(0, 0, -1, -1));
    // The frame takes a pixel on each side, and adding 0.5 rounds to the nearest pixel: a share of
    // 0.25 in a track of 54 fills 13 of 52. A track with no width gives zero or less, and nothing
    // is filled.
    const int filled = static_cast<int>(fraction * (track.width() - 2) + 0.5);
    if (filled > 0)
        painter->fillRect(QRect(track.left() + 1, track.top() + 1, filled, track.height() - 2),
                          QColor(70, 130, 220));
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace vorsetta
