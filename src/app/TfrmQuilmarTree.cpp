// The directory tree and the Files page: selecting a node shows its totals and its files,
// a click on a node's icon flips the marks of its subtree.
#include "app/TfrmQuilmar.h"

#include "app/ChartsPage.h"
#include "app/MainCommands.h"
#include "model/NodeMarks.h"
#include "model/TDirInfo.h"
#include "platform/DiskFreeSpace.h"
#include "views/FileListModel.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/FileRowText.h"
#include "workspace/Workspace.h"

#include <QApplication>

namespace vorsetta {

void TfrmQuilmar::treSpaceChange() {
    if (workspace_.FScanning)
        return;
    if (activePage() == PageTag::Charts)
        charts_->treeSelectionChanged();
    if (activePage() == PageTag::Files)
        FillFiles();
    if (const TDirInfo* node = selectedNode())
        showNodeStatus(*node);
}

void TfrmQuilmar::showNodeStatus(const TDirInfo& node) {
    std::string text;
    if (!node.isRoot()) {
        text = "Directory Size: " + megabytesText(node.Size, locale_) +
               "MB - Files: " + std::to_string(node.FileCount);
    } else {
        // Live figures of the file system, not the scan's; all 0 where the system cannot
        // tell, since the call then leaves them alone.
        std::uint64_t total = 0;
        std::uint64_t free = 0;
        std::int32_t cluster = 0;
        BKGetDiskFreeSpace(node.Path(), total, free, cluster);
        text = "Tot:" + megabytesText(total, locale_) +
               "MB   Free:" + megabytesText(free, locale_) +
               "MB   Cluster:" + std::to_string(cluster);
    }
    setStatus(1, QString::fromUtf8(text));
}

void TfrmQuilmar::treSpaceIconClick(TDirInfo& node) {
    // A hunt's duplicate search reads the marks on its worker threads: they stand still
    // until it is over, as they do while a scan rebuilds the nodes.
    if (workspace_.FScanning || workspace_.FHunting)
        return;
    toggleMark(node);
    treeModel_->marksChanged(node);
    // The statistics over all marked directories depend on the marks: the one on show is
    // rebuilt now, or else at the next page change.
    if (activePage() == PageTag::Charts)
        charts_->marksChanged();
    else
        workspace_.FChartsStale = true;
}

void TfrmQuilmar::FillFiles() {
    const TDirInfo* node = selectedNode();
    if (workspace_.FScanning || node == nullptr)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool inArchive = node->IsArchive;
    commands_->enableButton(Command::Restore, inArchive);
    commands_->enableButton(Command::Archive, !inArchive);
    commands_->enableButton(Command::Rename, !inArchive);
    if (node->Files.empty())
        commands_->enableButton(Command::Archive, false);
    pageOf(PageTag::Files)->List->fillFromDirectory(*node);
    QApplication::restoreOverrideCursor();
}

void TfrmQuilmar::restoreTreeColumns(const TreeColumnSettings& stored) {
    static_assert(std::tuple_size_v<decltype(stored.Widths)> == kTreeColumnCount);
    treSpace_->setColumnWidths(stored.Widths);
    treSpace_->sortByColumn(stored.SortColumn,
                            stored.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

TreeColumnSettings TfrmQuilmar::treeColumns() const {
    TreeColumnSettings columns;
    columns.SortColumn = static_cast<int>(treeModel_->sortColumn());
    columns.SortDescending = treeModel_->sortOrder() == Qt::DescendingOrder;
    columns.Widths = treSpace_->columnWidths();
    return columns;
}

void TfrmQuilmar::lsvZeroSizeColumnClick(FileListModel& list, int column) {
    list.columnClick(column);
}

} // namespace vorsetta
