#include "views/TEnhListView.h"

#include "views/FileListModel.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <unordered_set>

namespace vorsetta {

TEnhListView::TEnhListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // the list sorts itself, with the window's shared sort state
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(0);
    header()->setDefaultSectionSize(0);
    connect(header(), &QHeaderView::sectionClicked, this, &TEnhListView::columnClicked);
}

void TEnhListView::setFileModel(FileListModel* model) {
    fileModel_ = model;
    setModel(model);
    for (int column = 0; column < model->columnCount(); ++column)
        setColumnWidth(column, 0);
}

void TEnhListView::growColumn(int column, int extra) {
    if (column >= fileModel_->columnCount())
        return;
    const int rows = fileModel_->rowCount();
    const QFontMetrics metrics(font());
    // The heading counts as a text of the column, so that it never hides at width 0.
    const int heading = metrics.horizontalAdvance(
        fileModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    if (columnWidth(column) < heading + extra)
        setColumnWidth(column, heading + extra);
    // No text is wider than its length in the widest character: most rows are passed over
    // without being measured.
    const int widest = std::max(1, metrics.maxWidth());
    int width = columnWidth(column);
    const ReportList& list = fileModel_->list();
    std::unordered_set<const void*> measuredDirs;
    for (int row = 0; row < rows; ++row) {
        const ReportList::Row& line = list[static_cast<std::size_t>(row)];
        std::size_t bytes = 0;
        if (column == FileListModel::PathColumn) {
            if (!measuredDirs.insert(line.File->Dir).second)
                continue;
            bytes = line.File->Dir->Path.size();
        } else {
            bytes = line.File->Name.size() + (line.GroupNumber != 0 ? 7 : 0);
        }
        const bool archived = column == FileListModel::NameColumn && fileModel_->archived();
        if (!archived && static_cast<long long>(bytes) * widest + extra <= width)
            continue;
        const int needed = metrics.horizontalAdvance(fileModel_->text(row, column)) + extra;
        if (needed > width)
            width = needed;
    }
    if (width > columnWidth(column))
        setColumnWidth(column, width);
}

void TEnhListView::fitColumns() {
    growColumn(FileListModel::NameColumn, 30);
    growColumn(FileListModel::PathColumn, 15);
    LsvFileItemWidth();
}

void TEnhListView::LsvFileItemWidth() {
    const QFontMetrics metrics(font());
    const int dateTime = metrics.horizontalAdvance(QStringLiteral(" 22/22/22 22:22 ")) + 10;
    setColumnWidth(FileListModel::SizeColumn,
                   metrics.horizontalAdvance(QStringLiteral("8.888.888 KB")) + 10);
    setColumnWidth(FileListModel::CreatedColumn, dateTime);
    setColumnWidth(FileListModel::LastWriteColumn, dateTime);
    setColumnWidth(FileListModel::AccessColumn,
                   metrics.horizontalAdvance(QStringLiteral(" 22/22/22 ")) + 20);
}

} // namespace vorsetta
