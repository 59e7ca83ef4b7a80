#include "views/SpaceTreeModel.h"

#include "model/SpaceModel.h"
#include "platform/TextCollation.h"
#include "views/ImageList.h"

namespace vorsetta {

SpaceTreeModel::SpaceTreeModel(SpaceModel& model, QObject* parent)
    : QAbstractItemModel(parent), model_(model) {}

QModelIndex SpaceTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (detached_ || row < 0 || column != 0)
        return {};
    const TDirInfo* above = nodeOf(parent);
    const auto& level = above != nullptr ? above->Children : model_.Roots;
    if (static_cast<std::size_t>(row) >= level.size())
        return {};
    return createIndex(row, 0, level[static_cast<std::size_t>(row)].get());
}

QModelIndex SpaceTreeModel::parent(const QModelIndex& child) const {
    const TDirInfo* node = nodeOf(child);
    if (detached_ || node == nullptr || node->Parent == nullptr)
        return {};
    return createIndex(node->Parent->Row, 0, node->Parent);
}

int SpaceTreeModel::rowCount(const QModelIndex& parent) const {
    if (detached_ || parent.column() > 0)
        return 0;
    const TDirInfo* node = nodeOf(parent);
    return static_cast<int>(node != nullptr ? node->Children.size() : model_.Roots.size());
}

int SpaceTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool SpaceTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant SpaceTreeModel::data(const QModelIndex& index, int role) const {
    const TDirInfo* node = nodeOf(index);
    if (detached_ || node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(node->Text);
    case Qt::DecorationRole: {
        const auto& images = ImageList::tree();
        const auto image = static_cast<std::size_t>(node->ImageIndex);
        return image < images.size() ? images[image] : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags SpaceTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void SpaceTreeModel::sort(int /*column*/, Qt::SortOrder /*order*/) {
    if (detached_)
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<TDirInfo*> nodes;
    nodes.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        nodes.push_back(nodeOf(index));
    model_.sortTree([](const TDirInfo& node) { return collationKey(node.Text); });
    QModelIndexList after;
    after.reserve(before.size());
    for (TDirInfo* node : nodes)
        after.push_back(indexOf(node));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void SpaceTreeModel::detach() {
    if (detached_)
        return;
    beginResetModel();
    detached_ = true;
    endResetModel();
}

void SpaceTreeModel::attach() {
    if (!detached_)
        return;
    beginResetModel();
    detached_ = false;
    endResetModel();
}

TDirInfo* SpaceTreeModel::nodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TDirInfo*>(index.internalPointer()) : nullptr;
}

QModelIndex SpaceTreeModel::indexOf(const TDirInfo* node) const {
    if (detached_ || node == nullptr)
        return {};
    return createIndex(node->Row, 0, const_cast<TDirInfo*>(node));
}

void SpaceTreeModel::marksChanged(const TDirInfo& node) {
    const QModelIndex index = indexOf(&node);
    emit dataChanged(index, index, {Qt::DecorationRole});
}

} // namespace vorsetta
