#include "views/THETreeView.h"

#include "views/SpaceTreeDelegate.h"
#include "views/SpaceTreeModel.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace vorsetta {

THETreeView::THETreeView(QWidget* parent) : QTreeView(parent) {
    setUniformRowHeights(true); // a million rows lay out without measuring each one
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setExpandsOnDoubleClick(true);
    setItemDelegate(new SpaceTreeDelegate(this));
    // Deep folders and long drive texts get a horizontal scroll bar rather than being cut
    // short; the user sets the widths of the columns, which start as setColumnWidths gives.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    setTextElideMode(Qt::ElideNone);
    setSortingEnabled(true);
}

void THETreeView::setSortType(SortType value) {
    if (value == sortType_)
        return;
    sortType_ = value;
    if (value != SortType::Text && value != SortType::Both)
        return;
    if (auto* tree = qobject_cast<SpaceTreeModel*>(model()))
        tree->sortByText();
    if (model() != nullptr)
        sortByColumn(0, Qt::AscendingOrder);
}

void THETreeView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        currentIndex().isValid()) {
        emit iconClicked(currentIndex().siblingAtColumn(0));
        viewport()->update(); // the marks of the whole subtree may have changed
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void THETreeView::setColumnWidths(const std::array<int, 5>& widths) {
    const QFontMetrics metrics(font());
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    const std::array<int, 5> own{
        metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMMMM")),
        metrics.horizontalAdvance(QStringLiteral("1,023.9 MB")) + padding,
        metrics.horizontalAdvance(QStringLiteral("100.0 %")) * 2 + padding,
        metrics.horizontalAdvance(QStringLiteral("1,000,000")) + padding,
        metrics.horizontalAdvance(QStringLiteral("1,023.9 MB")) + padding,
    };
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const auto i = static_cast<std::size_t>(column);
        header()->resizeSection(column, widths[i] > 0 ? widths[i] : own[i]);
    }
}

std::array<int, 5> THETreeView::columnWidths() const {
    std::array<int, 5> widths{};
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        widths[static_cast<std::size_t>(column)] = header()->sectionSize(column);
    return widths;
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
    if (event->button() == Qt::RightButton) {
        const QModelIndex node = nodeAt(event->position().toPoint());
        if (node.isValid())
            emit contextMenuRequested(node, event->globalPosition().toPoint());
        return;
    }
    QTreeView::mousePressEvent(event);
}

QModelIndex THETreeView::nodeAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || index.column() != 0)
        return {}; // the figures beside a node are not the node
    // The row reaches left to the node's expand button, which lies in the indentation.
    const QRect item = visualRect(index);
    const int left = item.left() - indentation();
    const QFontMetrics metrics(font());
    const int right = item.left() + iconRect(index).width() + 8 +
                      metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    return point.x() >= left && point.x() <= right ? index : QModelIndex();
}

void THETreeView::setDropTest(DropTest test) {
    dropTest_ = std::move(test);
    setAcceptDrops(dropTest_ != nullptr);
    viewport()->setAcceptDrops(dropTest_ != nullptr);
}

bool THETreeView::acceptsDropAt(const QPoint& point, QObject* source) const {
    const QModelIndex node = nodeAt(point);
    return node.isValid() && dropTest_ && dropTest_(node, source);
}

void THETreeView::dragEnterEvent(QDragEnterEvent* event) {
    // Whether a node takes the drop is decided as the pointer moves over the nodes.
    if (dropTest_ && event->source() != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void THETreeView::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDropAt(event->position().toPoint(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void THETreeView::dropEvent(QDropEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!acceptsDropAt(at, event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(nodeAt(at), event->source());
}

void THETreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press on the icon like the first, so a double
    // click there, as people open folders, leaves every mark as it was.
    iconPress(event);
    QTreeView::mouseDoubleClickEvent(event);
}

} // namespace vorsetta
