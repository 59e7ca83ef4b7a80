#pragma once

#include <QAbstractItemModel>

namespace vorsetta {

class SpaceModel;
struct TDirInfo;

// The directory tree of the space model as a Qt item model: one item per TDirInfo, whose
// Parent, Children and Row already are the tree, so every call is O(1) and a model of a
// million directories shows at once. One column: the node's text and image.
//
// While a scan releases and rebuilds the model, detach() makes the tree look empty, so a
// repaint between two directories never reaches a released node; attach() shows the new
// tree.
class SpaceTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit SpaceTreeModel(SpaceModel& model, QObject* parent = nullptr);

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sorts every level of the tree by node text (locale-aware, case-sensitive); the order
    // argument is not used, since the tree only ever sorts ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void detach();
    void attach();

    // The node of an index (null for an invalid one) and the index of a node.
    [[nodiscard]] static TDirInfo* nodeOf(const QModelIndex& index);
    [[nodiscard]] QModelIndex indexOf(const TDirInfo* node) const;

    // Tells the views that the image of `node` changed. The rows below it changed too, but
    // naming each would cost a signal per node of the subtree: the view that marked them
    // repaints what it shows instead.
    void marksChanged(const TDirInfo& node);

private:
    SpaceModel& model_;
    bool detached_ = false;
};

} // namespace vorsetta
