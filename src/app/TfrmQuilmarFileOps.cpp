// The file operations of the window: Mark, Delete, Archive and Restore, Rename on the list of
// the active page; the keys and mouse of the report lists; the tree's Delete key, drops onto
// the tree and its context menu; opening a file. The work itself is the core's
// (FileOperations); the window picks the list and the rows and shows the hourglass.
#include "app/TfrmQuilmar.h"

#include "app/ItemProp.h"
#include "app/MainCommands.h"
#include "app/Prompter.h"
#include "app/WaitCursor.h"
#include "controls/TBKCheckListBox.h"
#include "fileops/FileOperations.h"
#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "views/FileListModel.h"
#include "views/GroupListView.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QUrl>

namespace vorsetta {

// Pages are told apart by the address of their list widget, so a list that belongs to no page
// gives null.
TfrmQuilmar::Page* TfrmQuilmar::pageOfList(const TEnhListView& list) {
    for (Page& page : pages_) {
        if (page.List == &list)
            return &page;
    }
    return nullptr;
}

// At most one of the two pointers is set: the first is the report list, the second the group list.
// Callers test Report, then Group, and do nothing when both are null.
ActedList TfrmQuilmar::actedList(PageTag tag) {
    // What the page shows, which its hunt chose, as Save List and Print take it: the option
    // may have changed since, and the hidden presentation holds the rows of another hunt,
    // checked lines the user cannot see among them, or none.
    if (shownGroupList(tag) != nullptr)
        return {nullptr, workspace_.groupList(tag)};
    return {workspace_.reportList(tag), nullptr};
}

void TfrmQuilmar::openPath(const std::string& path) {
    // The path is held as bytes in the file system's encoding; decodeName turns it into the text
    // that both the URL and the message use. fromLocalFile keeps characters such as '#' and '%' as
    // part of the name, where parsing the text as a URL would give them a meaning.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    if (!opener_(QUrl::fromLocalFile(shown)))
        prompter_.error(QStringLiteral("No program could open ") + shown);
}

ItemMenuHost TfrmQuilmar::itemMenuHost() {
    // The callback captures this window, so the host must not outlive it. Opening from the menu
    // takes the same path as a double click, error message included.
    return {this, &prompter_, &locale_, [this](const std::string& path) { openPath(path); }};
}

void TfrmQuilmar::mnuMarkClick() {
    const ActedList acted = actedList(activePage());
    if (acted.Report != nullptr) {
        // A report list marks all its selected rows at once, while a group list passes only its
        // current line, whose row is -1 when there is none.
        fileOps_->LsvMark(*acted.Report, pageOf(activePage())->List->selectedRows());
    } else if (acted.Group != nullptr) {
        if (const GroupListView* box = groupView(activePage()))
            fileOps_->LstMark(*acted.Group, box->currentIndex().row());
    }
}

void TfrmQuilmar::mnuDeleteClick() {
    const ActedList acted = actedList(activePage());
    // The cast gives the branches a common type, so that one pointer can stand for either kind of
    // list while it is disabled.
    QWidget* list = acted.Report != nullptr  ? static_cast<QWidget*>(pageOf(activePage())->List)
                    : acted.Group != nullptr ? groupView(activePage())
                                             : nullptr;
    if (list == nullptr)
        return;
    WaitCursor busy;
    // A disabled widget takes no keys or clicks, so the user cannot act on the rows while they are
    // being deleted.
    list->setEnabled(false);
    if (acted.Report != nullptr)
        fileOps_->LsvDelete(*acted.Report);
    else
        fileOps_->LstDelete(*acted.Group);
    list->setEnabled(true);
}

void TfrmQuilmar::btnArchiveClick() {
    const ActedList acted = actedList(activePage());
    WaitCursor busy;
    if (acted.Report != nullptr)
        fileOps_->LsvArchive(*acted.Report);
    else if (acted.Group != nullptr)
        fileOps_->LstArchive(*acted.Group);
}

void TfrmQuilmar::btnRenameClick() {
    const ActedList acted = actedList(activePage());
    if (acted.Report != nullptr)
        fileOps_->LsvRename(*acted.Report);
    else if (acted.Group != nullptr)
        fileOps_->LstRename(*acted.Group);
}

// Space works on the selected rows, but Delete passes no rows: LsvDelete gets the whole list, just
// as the Delete command gives it.
void TfrmQuilmar::lsvTemporaryKeyDown(TEnhListView& list, int key) {
    const Page* page = pageOfList(list);
    if (page == nullptr)
        return;
    ReportList& rows = page->Model->list();
    if (key == Qt::Key_Space) {
        fileOps_->LsvMark(rows, list.selectedRows());
    } else if (key == Qt::Key_Delete) {
        WaitCursor busy;
        list.setEnabled(false);
        fileOps_->LsvDelete(rows);
        list.setEnabled(true);
    }
}

void TfrmQuilmar::lsvMarkPress(TEnhListView& list, int row) {
    // Only the pressed row is passed, whatever else is selected: a press on row 3 hands over {3}.
    if (const Page* page = pageOfList(list))
        fileOps_->LsvMark(page->Model->list(), {static_cast<std::size_t>(row)});
}

void TfrmQuilmar::lsvContextMenu(TEnhListView& list, int row, QPoint global) {
    const Page* page = pageOfList(list);
    // With five rows only 0 to 4 pass; a click on the empty space below them opens no menu.
    if (page == nullptr || row < 0 || static_cast<std::size_t>(row) >= page->Model->list().size())
        return;
    ShowItemContextMenu(filePath(*page->Model->list()[static_cast<std::size_t>(row)].File), global,
                        itemMenuHost());
}

void TfrmQuilmar::lsvFilesDblClick(TEnhListView& list) {
    const Page* page = pageOfList(list);
    // The signal brings no row, so the current one is taken and checked against the page's list
    // before it is used as an index.
    const QModelIndex focused = list.currentIndex();
    if (page == nullptr || !focused.isValid() ||
        static_cast<std::size_t>(focused.row()) >= page->Model->list().size())
        return;
    openPath(filePath(*page->Model->list()[static_cast<std::size_t>(focused.row())].File));
}

void TfrmQuilmar::treSpaceKeyDown(int key) {
    TDirInfo* node = selectedNode();
    // Nothing is deleted while a scan runs, since the scan is still at work on the tree.
    if (key != Qt::Key_Delete || node == nullptr || workspace_.FScanning)
        return;
    fileOps_->deleteDirectory(*node);
}

// Serves both as the test while dragging and as the check at the drop. A null node or source is
// refused, and acceptsDrop stands last because it needs a node to refer to.
bool TfrmQuilmar::treSpaceDragOver(const TDirInfo* node, const QObject* source) const {
    const auto* list = qobject_cast<const TEnhListView*>(source);
    const bool fromList = (list != nullptr && list->dragEnabled()) ||
                          qobject_cast<const TBKCheckListBox*>(source) != nullptr;
    return selectedNode() != nullptr && node != nullptr && fromList &&
           FileOperations::acceptsDrop(*node);
}

void TfrmQuilmar::treSpaceDragDrop(TDirInfo& node, QObject* source) {
    if (!treSpaceDragOver(&node, source))
        return;
    WaitCursor busy;
    if (const auto* box = qobject_cast<const TBKCheckListBox*>(source)) {
        // A check list box moves only its current line, whereas a report list below moves every
        // selected row.
        fileOps_->moveLines(box->lines(), {box->currentIndex().row()}, node);
    } else if (auto* list = qobject_cast<TEnhListView*>(source)) {
        const Page* page = pageOfList(*list);
        // The files are gathered before any is moved, so the move does not depend on row numbers
        // that could shift as files leave the list.
        std::vector<TFileInfo*> files;
        for (const std::size_t row : list->selectedRows())
            files.push_back(page->Model->list()[row].File);
        fileOps_->moveFiles(files, node);
    }
    FillFiles();
}

void TfrmQuilmar::treSpaceContextMenu(const TDirInfo& node, QPoint global) {
    ShowItemContextMenu(node.Path(), global, itemMenuHost());
}

void TfrmQuilmar::connectFileList(TEnhListView& list) {
    // The lambdas hold the list by reference; Qt drops the connections when the list or the window
    // is destroyed, so none runs on a dead object.
    connect(&list, &TEnhListView::markPressed, this,
            [this, &list](int row) { lsvMarkPress(list, row); });
    connect(&list, &TEnhListView::contextMenuRequested, this,
            [this, &list](int row, QPoint global) { lsvContextMenu(list, row, global); });
    connect(&list, &TEnhListView::fileKeyPressed, this,
            [this, &list](int key) { lsvTemporaryKeyDown(list, key); });
    connect(&list, &TEnhListView::openRequested, this, [this, &list] { lsvFilesDblClick(list); });
}

void TfrmQuilmar::connectTreeOperations() {
    // The test may be given a null node, which treSpaceDragOver refuses; the drop and menu
    // handlers below take references and so check for null first.
    treSpace_->setDropTest([this](const QModelIndex& index, QObject* source) {
        return treSpaceDragOver(SpaceTreeModel::nodeOf(index), source);
    });
    connect(treSpace_, &THETreeView::dropped, this,
            [this](const QModelIndex& index, QObject* source) {
                if (TDirInfo* node = SpaceTreeModel::nodeOf(index))
                    treSpaceDragDrop(*node, source);
            });
    // The signal carries no key, so the one treSpaceKeyDown looks for is supplied here.
    connect(treSpace_, &THETreeView::deletePressed, this,
            [this] { treSpaceKeyDown(Qt::Key_Delete); });
    connect(treSpace_, &THETreeView::contextMenuRequested, this,
            [this](const QModelIndex& index, QPoint global) {
                if (const TDirInfo* node = SpaceTreeModel::nodeOf(index))
                    treSpaceContextMenu(*node, global);
            });
}

// workspaceChanged calls this first for every change. A removal comes in two steps: NodeRemoving
// while the node can still be read, then NodeRemoved, where it is no longer touched.
void TfrmQuilmar::followTree(const WorkspaceChange& change) {
    switch (change.What) {
    case WorkspaceChange::NodeAdded:
        treeModel_->nodeAdded(*change.Node);
        break;
    case WorkspaceChange::NodeRemoving:
        // Nothing may keep a node that is about to be released.
        for (const TDirInfo* at = LastDetailNode; at != nullptr; at = at->Parent) {
            // The walk goes up from LastDetailNode, so it also catches the removal of a directory
            // above it: with C inside B inside A, removing A matches at the third step. Once
            // cleared, the next page change builds the details again for whatever node is
            // selected.
            if (at == change.Node)
                LastDetailNode = nullptr;
        }
        treeModel_->nodeRemoving(*change.Node);
        break;
    case WorkspaceChange::NodeRemoved:
        treeModel_->nodeRemoved();
        break;
    // Other changes leave the tree model alone; workspaceChanged deals with ModelReleased and
    // PagesShown itself.
    default:
        break;
    }
}

} // namespace vorsetta
