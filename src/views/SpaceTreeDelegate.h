#pragma once

#include <QStyledItemDelegate>

namespace vorsetta {

// Draws the directory tree's items: the node's mark shows only as its image (the checked
// state the model gives is for assistive technology, not a check box of its own), and the
// share column carries a bar of the node's share beside its percentage.
class SpaceTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Marks change through the node's icon and the space bar only, never as a check box.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace vorsetta
