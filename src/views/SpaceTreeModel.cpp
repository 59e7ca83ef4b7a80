/*
 * Presents the directory tree of a SpaceModel to Qt views through order_, a list of entries sorted
 * by the chosen column. A model index carries a pointer to its entry, so it is good only until
 * order_ is built again. Sorting and changes of nodes therefore go through beginRelayout and
 * endRelayout, which carry the views' persistent indexes over by node. Between detach and attach
 * the model shows no rows and leaves the tree alone.
 */
#include "views/SpaceTreeModel.h"

#include "model/SpaceModel.h"
#include "platform/TextCollation.h"
#include "views/ImageList.h"

#include <unordered_map>

namespace vorsetta {

namespace {

// Null stands for the invalid index, which in Qt means the invisible root above the drives.
const TreeOrder::Entry* entryOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<const TreeOrder::Entry*>(index.internalPointer())
                           : nullptr;
}

// Figures largest first on the first click; the name column starts in text order.
Qt::SortOrder initialOrder(TreeColumn column) {
    return column == TreeColumn::Name ? Qt::AscendingOrder : Qt::DescendingOrder;
}

} // namespace

SpaceTreeModel::SpaceTreeModel(SpaceModel& model, const UserLocale& locale, QObject* parent)
    : QAbstractItemModel(parent), model_(model), locale_(locale) {}

// A negative entry number means "none" and gives the invalid index, so callers can pass on a
// failed search or the parent of a drive unchecked.
QModelIndex SpaceTreeModel::indexOfEntry(std::int32_t entry, int column) const {
    if (entry < 0)
        return {};
    const TreeOrder::Entry& at = order_.at(entry);
    return createIndex(at.Row, column, const_cast<TreeOrder::Entry*>(&at));
}

QModelIndex SpaceTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (detached_ || column < 0 || column >= kTreeColumnCount ||
        (parent.isValid() && parent.column() != 0))
        return {};
    // The entry's number is its distance from entry 0, which relies on order_ keeping its entries
    // in one contiguous block. Top-level rows have no entry above them and ask for the children of
    // -1.
    const TreeOrder::Entry* above = entryOf(parent);
    const std::int32_t parentEntry =
        above != nullptr ? static_cast<std::int32_t>(above - &order_.at(0)) : -1;
    return indexOfEntry(order_.child(parentEntry, row), column);
}

QModelIndex SpaceTreeModel::parent(const QModelIndex& child) const {
    const TreeOrder::Entry* entry = entryOf(child);
    if (detached_ || entry == nullptr)
        return {};
    return indexOfEntry(entry->Parent, 0);
}

int SpaceTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children. The invalid index has column -1, so it passes this test and gets
    // the number of roots.
    if (detached_ || parent.column() > 0)
        return 0;
    const TreeOrder::Entry* entry = entryOf(parent);
    return entry != nullptr ? entry->ChildCount : order_.rootCount();
}

int SpaceTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return kTreeColumnCount;
}

bool SpaceTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant SpaceTreeModel::data(const QModelIndex& index, int role) const {
    const TreeOrder::Entry* entry = entryOf(index);
    if (detached_ || entry == nullptr)
        return {};
    const auto column = static_cast<TreeColumn>(index.column());
    if (column != TreeColumn::Name)
        return figure(*entry, column, role);
    const TDirInfo& node = *entry->Dir;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(node.Text);
    case Qt::DecorationRole: {
        const auto& images = ImageList::tree();
        // A negative image number turns into a huge one here and fails the range check, leaving
        // the node without an image.
        const auto image = static_cast<std::size_t>(node.ImageIndex);
        return image < images.size() ? images[image] : QVariant();
    }
    case Qt::CheckStateRole:
        // The mark, for assistive technology; the view shows it as the node's image.
        return node.Marked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

QVariant SpaceTreeModel::figure(const TreeOrder::Entry& entry, TreeColumn column, int role) const {
    const TDirInfo& node = *entry.Dir;
    // Answered before the test for a scan, so that the alignment does not depend on whether
    // figures exist.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A drive that was not scanned has no figures to show.
    if (!node.Scanned || (role != Qt::DisplayRole && role != ShareRole))
        return {};
    // A node is measured against its parent and a drive against all scanned drives together: a
    // folder of 25 in a parent of 100 has a quarter.
    const std::uint64_t whole = node.Parent != nullptr ? node.Parent->Size : rootsTotal_;
    const double share = shareOf(node.Size, whole);
    // The other columns return nothing for this role, which is how the delegate knows where to
    // draw a bar.
    if (role == ShareRole)
        return column == TreeColumn::Share ? QVariant(share) : QVariant();
    switch (column) {
    case TreeColumn::Size:
        return QString::fromUtf8(humanSizeText(node.Size, locale_));
    case TreeColumn::Share:
        return QString::fromUtf8(shareText(share, locale_));
    case TreeColumn::Files:
        return QString::fromUtf8(locale_.grouped(treeFigure(node, column)));
    case TreeColumn::Slack:
        return QString::fromUtf8(humanSizeText(node.Waste[0], locale_));
    case TreeColumn::Name:
        break;
    }
    return {};
}

QVariant SpaceTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kTreeColumnCount)
        return {};
    const auto column = static_cast<TreeColumn>(section);
    switch (role) {
    case Qt::InitialSortOrderRole:
        return initialOrder(column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((column == TreeColumn::Name ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (column) {
    case TreeColumn::Name:
        return QStringLiteral("Name");
    case TreeColumn::Size:
        return QStringLiteral("Size");
    case TreeColumn::Share:
        return QStringLiteral("Share");
    case TreeColumn::Files:
        return QStringLiteral("Files");
    case TreeColumn::Slack:
        return QStringLiteral("Slack");
    }
    return {};
}

Qt::ItemFlags SpaceTreeModel::flags(const QModelIndex& index) const {
    const TreeOrder::Entry* entry = entryOf(index);
    if (entry == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Tells the view that it need not look for children. The count comes from order_, so the flag
    // follows the next rebuild.
    if (entry->ChildCount == 0)
        flags |= Qt::ItemNeverHasChildren;
    // The archive folder never takes a mark.
    if (index.column() == 0 && entry->Markable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void SpaceTreeModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kTreeColumnCount)
        return;
    // The choice is stored even while detached, and attach then builds the rows by it. A column of
    // -1, which Qt uses for "unsorted", leaves the present order as it is.
    sortColumn_ = static_cast<TreeColumn>(column);
    sortOrder_ = order;
    if (!detached_)
        relayout();
}

// Sorts the nodes in the SpaceModel itself by their collation keys, whereas sort changes the order
// of the entries shown.
void SpaceTreeModel::sortByText() {
    if (!detached_)
        model_.sortTree([](const TDirInfo& node) { return collationKey(node.Text); });
}

void SpaceTreeModel::rebuildOrder() {
    order_.build(model_, sortColumn_, sortOrder_ == Qt::DescendingOrder);
    // The total is worked out together with the order, so the drives' shares fit the rows. Scanned
    // drives of 300 and 100 beside an unscanned one give 400, and the first drive's share is 0.75.
    rootsTotal_ = 0;
    for (const auto& root : model_.Roots)
        rootsTotal_ += root->Scanned ? root->Size : 0;
}

void SpaceTreeModel::relayout() {
    beginRelayout();
    endRelayout();
}

// The signal goes out before the indexes are collected, because views and selection models may
// make persistent indexes in response to it. The nodes must be noted while order_ still holds the
// old entries, as the indexes point into them.
void SpaceTreeModel::beginRelayout() {
    emit layoutAboutToBeChanged();
    heldIndexes_ = persistentIndexList();
    heldNodes_.clear();
    heldNodes_.reserve(static_cast<std::size_t>(heldIndexes_.size()));
    for (const QModelIndex& index : heldIndexes_)
        heldNodes_.push_back(nodeOf(index));
}

void SpaceTreeModel::endRelayout() {
    // The held nodes are only compared from here on: those that left the tree meanwhile
    // are found nowhere and their indexes become invalid.
    std::unordered_map<const TDirInfo*, std::int32_t> entryOfNode;
    // A node held through several columns gets one map entry. The -1 remains if the new order does
    // not contain the node.
    for (const TDirInfo* node : heldNodes_)
        entryOfNode.emplace(node, -1);
    rebuildOrder();
    // Where the nodes that the views hold went: one pass, looking up only those.
    for (std::int32_t entry = 0; !entryOfNode.empty() && entry < order_.size(); ++entry) {
        // The comparison is by address alone, so a deleted node is not read. With nothing held,
        // the loop ends before its first step.
        if (const auto found = entryOfNode.find(order_.at(entry).Dir); found != entryOfNode.end())
            found->second = entry;
    }
    QModelIndexList after;
    // `after` must run parallel to heldIndexes_, since Qt pairs the two lists by position. Each
    // index keeps its column and takes the row of its node's new entry.
    after.reserve(heldIndexes_.size());
    for (qsizetype i = 0; i < heldIndexes_.size(); ++i)
        after.push_back(indexOfEntry(entryOfNode[heldNodes_[static_cast<std::size_t>(i)]],
                                     heldIndexes_[i].column()));
    // This has to precede layoutChanged, on which the views read their persistent indexes again.
    changePersistentIndexList(heldIndexes_, after);
    heldIndexes_.clear();
    heldNodes_.clear();
    emit layoutChanged();
}

// A reset makes the views drop their indexes, so selection and expansion are not carried over as
// they are in a relayout. A second call does nothing.
void SpaceTreeModel::detach() {
    if (detached_)
        return;
    beginResetModel();
    detached_ = true;
    order_.clear();
    endResetModel();
}

void SpaceTreeModel::attach() {
    if (!detached_)
        return;
    beginResetModel();
    detached_ = false;
    // The rows are built inside the reset, from the tree as it is now and with the last column and
    // direction chosen.
    rebuildOrder();
    endResetModel();
}

TDirInfo* SpaceTreeModel::nodeOf(const QModelIndex& index) {
    const TreeOrder::Entry* entry = entryOf(index);
    return entry != nullptr ? entry->Dir : nullptr;
}

QModelIndex SpaceTreeModel::indexOf(const TDirInfo* node) const {
    if (detached_)
        return {};
    return indexOfEntry(order_.find(node), 0);
}

// Just the name cell is reported, with the two roles that depend on the mark; the figures do not
// change with it.
void SpaceTreeModel::marksChanged(const TDirInfo& node) {
    const QModelIndex index = indexOf(&node);
    emit dataChanged(index, index, {Qt::DecorationRole, Qt::CheckStateRole});
}

// The order is rebuilt from the tree at once, so the node must already be in it.
void SpaceTreeModel::nodeAdded(const TDirInfo& /*node*/) {
    relayout();
}

// Must be called while the node still exists, since the held nodes are read from the old entries.
// nodeRemoved has to follow once it is gone; until then the views wait in an open layout change.
void SpaceTreeModel::nodeRemoving(const TDirInfo& /*node*/) {
    beginRelayout();
}

void SpaceTreeModel::nodeRemoved() {
    endRelayout();
}

} // namespace vorsetta
