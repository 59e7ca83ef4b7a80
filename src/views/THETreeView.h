#pragma once

#include <QTreeView>

namespace vorsetta {

// A tree view whose sorting can be switched off while the tree is filled and applied to
// the whole tree at once afterwards, and which tells a left click on a node's icon apart
// from the other clicks (the icon is where the user marks a node).
class THETreeView : public QTreeView {
    Q_OBJECT
public:
    enum class SortType { None, Data, Text, Both };

    explicit THETreeView(QWidget* parent = nullptr);

    // Setting Text or Both sorts every level of the tree by node text through the model's
    // sort(). Data alone sorts nothing: this program assigns no node comparison of its own.
    void setSortType(SortType value);

    // The area of `index`'s image in viewport coordinates (empty when it shows none).
    [[nodiscard]] QRect iconRect(const QModelIndex& index) const;

signals:
    // A press of the left button on the icon of `index` (each of a double click's two), before
    // the tree selects the node as usual.
    void iconClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A press of the left button on a node's icon: iconClicked.
    void iconPress(QMouseEvent* event);

    SortType sortType_ = SortType::None;
};

} // namespace vorsetta
