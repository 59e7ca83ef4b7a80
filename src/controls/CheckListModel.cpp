/*
 * Presents a list owned elsewhere as rows for Qt views. The row count is a snapshot taken at
 * construction and at each reset, while texts are read live, so the two may differ between a
 * refill and the reset that announces it.
 */
#include "controls/CheckListModel.h"

#include <QMimeData>

namespace vorsetta {

CheckListModel::CheckListModel(GroupList& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines), rows_(static_cast<int>(lines.size())) {}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    // The list may have been refilled before the views heard of it: text() of a line that
    // is gone is empty, never out of bounds.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return QString::fromUtf8(lines_.text(index.row()));
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList CheckListModel::mimeTypes() const {
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* CheckListModel::mimeData(const QModelIndexList& indexes) const {
    // A drag carries one line, the first index; with no valid line the null result makes the view
    // start no drag.
    if (indexes.isEmpty() || !lines_.valid(indexes.front().row()))
        return nullptr;
    const int row = indexes.front().row();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), QByteArray::number(row));
    mime->setText(QString::fromUtf8(lines_.text(row)));
    return mime;
}

void CheckListModel::reset() {
    beginResetModel();
    rows_ = static_cast<int>(lines_.size());
    endResetModel();
}

void CheckListModel::changed(int row) {
    // An empty model has no row 0 to name in the signal. With 5 rows, kAllRows announces rows 0 to
    // 4.
    if (rows_ == 0)
        return;
    if (row >= 0 && row < rows_)
        emit dataChanged(index(row), index(row));
    else
        emit dataChanged(index(0), index(rowCount() - 1));
}

} // namespace vorsetta
