#pragma once

#include "platform/UserLocale.h"
#include "workspace/TreeOrder.h"

#include <QAbstractItemModel>

#include <vector>

namespace vorsetta {

class SpaceModel;
struct TDirInfo;

// The directory tree of the space model as a Qt item model: one item per TDirInfo, with its
// text and image in the first column and the figures of its subtree beside it (size, share
// of the parent's size, file count, slack at the real cluster size). The items follow a
// TreeOrder, so every call is O(1) and a model of a million directories shows at once;
// sorting by a column reorders the view, never the model, whose text order the scan, the
// hunt and the marks keep relying on.
//
// While a scan releases and rebuilds the model, detach() makes the tree look empty, so a
// repaint between two directories never reaches a released node; attach() shows the new
// tree in the order of the last sort.
class SpaceTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The share column's fraction (0 to 1) of the parent's size, for its bar.
    static constexpr int ShareRole = Qt::UserRole + 1;

    SpaceTreeModel(SpaceModel& model, const UserLocale& locale, QObject* parent = nullptr);

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Sorts every level of the view by `column`; the model keeps its order. The name column
    // in ascending order shows the model's own order, which is the text order after a scan.
    // Kept while detached and applied on attach.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Sorts every level of the model itself by node text (locale-aware, case-sensitive); the
    // view shows it from the next sort(). Nothing happens while detached.
    void sortByText();
    [[nodiscard]] TreeColumn sortColumn() const { return sortColumn_; }
    [[nodiscard]] Qt::SortOrder sortOrder() const { return sortOrder_; }

    void detach();
    void attach();

    // The node of an index (null for an invalid one) and the index of a node in column 0.
    [[nodiscard]] static TDirInfo* nodeOf(const QModelIndex& index);
    [[nodiscard]] QModelIndex indexOf(const TDirInfo* node) const;

    // Tells the views that the mark of `node` changed. The rows below it changed too, but
    // naming each would cost a signal per node of the subtree: the view that marked them
    // repaints what it shows instead.
    void marksChanged(const TDirInfo& node);

    // Nodes come and go with the file operations: `node` was just hung into the tree; `node`
    // is about to leave it, and has left it. The views keep their nodes, expanded and
    // selected as they were; those that left become invalid.
    void nodeAdded(const TDirInfo& node);
    void nodeRemoving(const TDirInfo& node);
    void nodeRemoved();

private:
    [[nodiscard]] QModelIndex indexOfEntry(std::int32_t entry, int column) const;
    [[nodiscard]] QVariant figure(const TreeOrder::Entry& entry, TreeColumn column, int role) const;
    // Lays the nodes out anew in the order of the last sort.
    void rebuildOrder();
    // The same, keeping the views' persistent indexes on their nodes.
    void relayout();
    // relayout() in two halves, around nodes leaving the model: the first notes which nodes
    // the views hold while they still exist, the second lays out what is left.
    void beginRelayout();
    void endRelayout();

    SpaceModel& model_;
    const UserLocale& locale_;
    TreeOrder order_;
    // The roots' sizes together: the whole that each root's share is of.
    std::uint64_t rootsTotal_ = 0;
    TreeColumn sortColumn_ = TreeColumn::Name;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool detached_ = false;
    // Between beginRelayout() and endRelayout(): the views' indexes and their nodes.
    QModelIndexList heldIndexes_;
    std::vector<const TDirInfo*> heldNodes_;
};

} // namespace vorsetta
