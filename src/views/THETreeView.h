#pragma once

#include <QTreeView>

#include <array>
#include <functional>

namespace vorsetta {

// A tree view whose sorting can be switched off while the tree is filled and applied to
// the whole tree at once afterwards, and which tells a left click on a node's icon apart
// from the other clicks (the icon is where the user marks a node); the space bar marks the
// current node as a click on its icon does. The headings of the columns sort every level:
// figures largest first on the first click.
class THETreeView : public QTreeView {
    Q_OBJECT
public:
    enum class SortType { None, Data, Text, Both };

    explicit THETreeView(QWidget* parent = nullptr);

    // Setting Text or Both sorts every level of the tree by node text (the model's
    // sortByText) and shows that order under the name column's heading. Data alone sorts
    // nothing: this program assigns no node comparison of its own.
    void setSortType(SortType value);

    // Sets each column's width; a width of 0 gives the column its own: the name column room
    // for a few levels of folders, a figure column room for its widest sample figure.
    void setColumnWidths(const std::array<int, 5>& widths);
    [[nodiscard]] std::array<int, 5> columnWidths() const;

    // The area of `index`'s image in viewport coordinates (empty when it shows none).
    [[nodiscard]] QRect iconRect(const QModelIndex& index) const;

    // The node whose label, icon or expand button lies at `point` (viewport coordinates);
    // invalid beside and between nodes.
    [[nodiscard]] QModelIndex nodeAt(const QPoint& point) const;

    // Whether a drag from `source` may drop on `node`; drops are refused while none is set.
    using DropTest = std::function<bool(const QModelIndex& node, QObject* source)>;
    void setDropTest(DropTest test);

signals:
    // A press of the left button on the icon of `index` (each of a double click's two), before
    // the tree selects the node as usual; or the space bar on the current node.
    void iconClicked(const QModelIndex& index);
    // The right button was pressed on `index`, at `global` on the screen.
    void contextMenuRequested(const QModelIndex& index, QPoint global);
    // The Delete key was pressed.
    void deletePressed();
    // A drag from `source` was dropped on `node`.
    void dropped(const QModelIndex& node, QObject* source);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A press of the left button on a node's icon: iconClicked.
    void iconPress(QMouseEvent* event);
    [[nodiscard]] bool acceptsDropAt(const QPoint& point, QObject* source) const;

    SortType sortType_ = SortType::None;
    DropTest dropTest_;
};

} // namespace vorsetta
