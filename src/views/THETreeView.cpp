#include "views/THETreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace vorsetta {

THETreeView::THETreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setUniformRowHeights(true); // a million rows lay out without measuring each one
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setExpandsOnDoubleClick(true);
    // Deep folders and long drive texts get a horizontal scroll bar rather than being cut
    // short; as in the classic tree, only the label is highlighted, not the whole row.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
}

void THETreeView::setSortType(SortType value) {
    if (value == sortType_)
        return;
    sortType_ = value;
    if ((value == SortType::Text || value == SortType::Both) && model() != nullptr)
        model()->sort(0);
}

QRect THETreeView::iconRect(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = index.data(Qt::DisplayRole).toString();
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.isValid())
        return {};
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.icon = decoration.value<QIcon>();
    option.decorationSize = iconSize().isValid() ? iconSize() : option.decorationSize;
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

void THETreeView::iconPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid() && iconRect(index).contains(at)) {
        emit iconClicked(index);
        viewport()->update(); // the marks of the whole subtree may have changed
    }
}

void THETreeView::mousePressEvent(QMouseEvent* event) {
    // The tree hands on a double click that it does not take as one as a press; the icon
    // has had that press already.
    if (event->type() != QEvent::MouseButtonDblClick)
        iconPress(event);
    QTreeView::mousePressEvent(event);
}

void THETreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press on the icon like the first, so a double
    // click there, as people open folders, leaves every mark as it was.
    iconPress(event);
    QTreeView::mouseDoubleClickEvent(event);
}

} // namespace vorsetta
