// The group lists of the Duplicates and Same Name pages (the dates of a line's file, opening
// it) and the pop-up that lists the other copies of a duplicate clicked in a report list.
#include "app/TfrmQuilmar.h"

#include "app/Prompter.h"
#include "model/FilePath.h"
#include "model/TFileInfo.h"
#include "views/FileListModel.h"
#include "views/GroupListView.h"
#include "views/TEnhListView.h"
#include "views/TfrmPopList.h"
#include "workspace/DuplicateCopies.h"
#include "workspace/Workspace.h"

#include <QCursor>
#include <QUrl>

#include <algorithm>

namespace vorsetta {

namespace {

// The file of the selected line of a group list; null when none is selected or its file has
// left the model.
TFileInfo* selectedLineFile(const GroupListView& list) {
    const QModelIndex current = list.currentIndex();
    if (!current.isValid() || !list.selectionModel()->isSelected(current))
        return nullptr;
    return list.ItemData(current.row());
}

} // namespace

void TfrmQuilmar::lstDoppiClick(GroupListView& list) {
    const TFileInfo* file = selectedLineFile(list);
    if (file == nullptr)
        return;
    const auto date = [this](FileTime time) { return QString::fromUtf8(locale_.dateText(time)); };
    setStatus(1, QStringLiteral("Updated ") + date(file->LastWrite) +
                     QStringLiteral(" Last Access ") + date(file->LastAccess));
    setStatus(2, QStringLiteral("Born ") + date(file->Created));
}

void TfrmQuilmar::lstDoppiDblClick(GroupListView& list) {
    const TFileInfo* file = selectedLineFile(list);
    if (file == nullptr)
        return;
    openPath(filePath(*file));
}

void TfrmQuilmar::lsvFilesClick(TEnhListView& list) {
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const auto first = std::min_element(
        selected.begin(), selected.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const auto* model = static_cast<const FileListModel*>(list.model());
    const TFileInfo* file = model->list()[static_cast<std::size_t>(first->row())].File;
    if (!file->IsDuplicate)
        return;
    QStringList paths;
    for (const std::string& path : otherCopyPaths(workspace_.Model, *file))
        paths.push_back(QString::fromUtf8(path));
    frmPopList_->popUp(paths, QCursor::pos());
}

} // namespace vorsetta
