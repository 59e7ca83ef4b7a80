/*
 * Presents the rows of a ReportList to Qt views as a flat table, working out texts, colours and
 * images when a view asks for them. The list is changed along three paths: fillSorted swaps in new
 * rows under a model reset, sortRows moves the present rows while keeping the views' persistent
 * indexes, and workspaceChanged answers changes made elsewhere. Orders are worked out through
 * runBesidePump before the views are told of any move. The sorted signal reports the column and
 * direction that now apply.
 */
#include "views/FileListModel.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/BesidePumping.h"
#include "views/ImageList.h"
#include "workspace/FileRowSort.h"
#include "workspace/FileRowText.h"
#include "workspace/FillFiles.h"
#include "workspace/Workspace.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <unordered_map>

namespace vorsetta {

FileListModel::FileListModel(Workspace& workspace, ReportList& list, Columns columns,
                             const UserLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), workspace_(workspace), list_(list), columns_(std::move(columns)),
      locale_(locale) {
    // The workspace and the list are held by reference and must outlive the model; the destructor
    // takes the observer off again, or the workspace would notify a destroyed object.
    workspace_.addObserver(*this);
}

FileListModel::~FileListModel() {
    workspace_.removeObserver(*this);
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumns();
}

std::string FileListModel::caption(const ReportList::Row& row) const {
    // archive_ is null unless the rows came from an archive directory, so rowCaption has to be
    // given the pointer that belongs to these rows.
    return rowCaption(row, archive_.get());
}

QString FileListModel::text(int row, int column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= list_.size())
        return {};
    const ReportList::Row& line = list_[static_cast<std::size_t>(row)];
    const TFileInfo& file = *line.File;
    switch (column) {
    case NameColumn:
        return QString::fromUtf8(caption(line));
    case SizeColumn:
        return QString::fromUtf8(sizeText(file.Size, locale_));
    case CreatedColumn:
        return QString::fromUtf8(dateTimeCell(file.Created, locale_));
    case LastWriteColumn:
        return QString::fromUtf8(dateTimeCell(file.LastWrite, locale_));
    case AccessColumn:
        return QString::fromUtf8(dateCell(file.LastAccess, locale_));
    case PathColumn:
        return columns_.Path ? QString::fromUtf8(file.Dir->Path()) : QString();
    default:
        return {};
    }
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size())
        return {};
    const ReportList::Row& row = list_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == NameColumn && row.Marked)
            return ImageList::files()[0];
        return {};
    case Qt::ForegroundRole:
        // Group shading takes precedence: with it on, BlueDuplicates has no effect, even for a row
        // whose group gets no shade.
        if (columns_.GroupShading)
            return lsvDoppiDrawItem(row, role);
        if (columns_.BlueDuplicates && row.File->IsDuplicate)
            return QBrush(QColor(0, 0, 255));
        return {};
    case Qt::BackgroundRole:
        return columns_.GroupShading ? lsvDoppiDrawItem(row, role) : QVariant();
    case Qt::ToolTipRole:
        // The whole caption, for a name that its column shows cut short.
        return index.column() == NameColumn ? text(index.row(), NameColumn) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QModelIndex FileListModel::index(int row, int column, const QModelIndex& parent) const {
    // Bounds are checked against the list as it is now, so an index for a row or column that is
    // not shown comes back invalid.
    const bool inside = !parent.isValid() && row >= 0 && column >= 0 &&
                        static_cast<std::size_t>(row) < list_.size() && column < shownColumns();
    return inside ? createIndex(row, column) : QModelIndex();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren |
           Qt::ItemIsDragEnabled;
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == SizeColumn ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case SizeColumn:
        return columns_.Dimension;
    case CreatedColumn:
        return QStringLiteral("Creation Date");
    case LastWriteColumn:
        return QStringLiteral("Last Update");
    case AccessColumn:
        return QStringLiteral("Last Access");
    case PathColumn:
        return QStringLiteral("Path");
    default:
        return {};
    }
}

FileListModel::Refill FileListModel::rowsOf(const TDirInfo& dir) {
    // The rows are gathered apart from list_, so the views go on showing the old ones until
    // fillSorted takes the result over.
    Refill refill;
    fillFileList(refill.Rows, dir);
    if (dir.IsArchive)
        refill.Archive = std::make_unique<ArchiveCaptions>(dir.Path());
    return refill;
}

void FileListModel::runBesidePump(const std::function<void()>& work) const {
    runBesidePumping(work, pump_);
}

void FileListModel::pumpWhenDue() {
    constexpr qint64 kPieceMs = 5;
    // The first call pumps at once, since the timer has not started. The timer restarts after the
    // pump returns, so time spent in it does not count: if it ends at 100 ms, a call at 103 does
    // nothing and one at 105 pumps again.
    if (!pump_ || (pumped_.isValid() && pumped_.elapsed() < kPieceMs))
        return;
    pump_();
    pumped_.start();
}

void FileListModel::fillSorted(Refill refill) {
    // Captions come from the refill's own archive here, because archive_ still belongs to the rows
    // being shown.
    runBesidePump([&refill] {
        refill.Rows.reorder(fileRowOrder(refill.Rows, 0, 1, [&refill](const ReportList::Row& row) {
            return rowCaption(row, refill.Archive.get());
        }));
    });
    // Rows and archive captions are exchanged within one reset, so no view can pair the new rows
    // with the old captions.
    beginResetModel();
    list_ = std::move(refill.Rows);
    archive_ = std::move(refill.Archive);
    endResetModel();
    emit sorted(0, 1);
}

void FileListModel::sortRows(std::int32_t column, std::int32_t direction) {
    // The views read the rows while the order is worked out; they move only after.
    std::vector<std::uint32_t> order;
    runBesidePump([&] {
        order = fileRowOrder(list_, column, direction,
                             [this](const ReportList::Row& row) { return caption(row); });
    });
    reorderRows(std::move(order));
    emit sorted(column, direction);
}

void FileListModel::columnClick(std::int32_t column) {
    // This updates the sort column and direction in the workspace, so it must run before sortRows
    // reads them.
    turnSortState(workspace_, column);
    sortRows(workspace_.FSortColumn, workspace_.FSortDirection);
}

void FileListModel::reorderRows(std::vector<std::uint32_t> order) {
    // The rows move, they are not replaced: the views keep the rows the user selected and
    // the current one, which the commands then act on.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal above, because views may create persistent indexes in answer to it.
    // Each index is remembered by its file, as row numbers lose their meaning once the list is
    // reordered.
    const QModelIndexList before = persistentIndexList();
    std::vector<const TFileInfo*> files;
    files.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        files.push_back(index.row() < rowCount() ? list_[static_cast<std::size_t>(index.row())].File
                                                 : nullptr);
    list_.reorder(std::move(order));
    // Where the rows that the views hold went: one pass over the list, looking up only those.
    std::unordered_map<const TFileInfo*, int> rowOf;
    rowOf.reserve(files.size());
    // Several held indexes may lie in one row, one for each column; emplace keeps a single entry
    // for them. The -1 stays if the file is not met again, and its indexes then become invalid.
    for (const TFileInfo* file : files) {
        if (file != nullptr)
            rowOf.emplace(file, -1);
    }
    // With A, B, C reordered to C, A, B and only B held, the pass finds nothing at rows 0 and 1
    // and records row 2 for B. When nothing is held the list is not walked at all.
    for (int row = 0; !rowOf.empty() && row < rowCount(); ++row) {
        if (const auto found = rowOf.find(list_[static_cast<std::size_t>(row)].File);
            found != rowOf.end())
            found->second = row;
    }
    QModelIndexList after;
    after.reserve(before.size());
    // Qt pairs the two lists by position, so every old index needs an entry in after, an invalid
    // one included. The column is kept; only the row changes.
    for (qsizetype i = 0; i < before.size(); ++i) {
        const TFileInfo* file = files[static_cast<std::size_t>(i)];
        const int row = file != nullptr ? rowOf[file] : -1;
        after.push_back(row >= 0 ? index(row, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant FileListModel::lsvDoppiDrawItem(const ReportList::Row& row, int role) {
    // Shading alternates by group number: group 4 gets the button colours, group 5 an empty value
    // that leaves the view's own. Background and text colour both come through here, so they
    // change together.
    if (row.File->DupGroup % 2 != 0)
        return {};
    const QPalette palette = QGuiApplication::palette();
    return QBrush(
        palette.color(role == Qt::BackgroundRole ? QPalette::Button : QPalette::ButtonText));
}

void FileListModel::workspaceChanged(const WorkspaceChange& change) {
    // The workspace tells once the rows have changed; the views drop what they knew of them.
    const bool mine = change.Report == &list_;
    // An empty list has no last row to name in the signal; it falls through and nothing is
    // emitted.
    if (mine && change.What == WorkspaceChange::MarksChanged && rowCount() > 0) {
        // The rows and their selection stay; only the mark images are drawn again.
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, NameColumn),
                         {Qt::DecorationRole});
        return;
    }
    // A released model concerns this list whichever report the change names; the other kinds count
    // only for its own.
    if (change.What == WorkspaceChange::ModelReleased ||
        (mine && (change.What == WorkspaceChange::ListRefilled ||
                  change.What == WorkspaceChange::RowsChanged))) {
        beginResetModel();
        // RowsChanged keeps the archive captions and the announced sort order. The other two
        // changes drop both, and sorted(-1, 1) names a column that does not exist, so no column
        // counts as sorted.
        if (change.What != WorkspaceChange::RowsChanged)
            archive_.reset();
        endResetModel();
        if (change.What != WorkspaceChange::RowsChanged)
            emit sorted(-1, 1);
        if (mine && change.What == WorkspaceChange::ListRefilled)
            emit refilled();
    }
}

} // namespace vorsetta
