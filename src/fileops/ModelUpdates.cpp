/*
 * Carries one file command's results into the folder tree, the file records and the row lists of
 * the workspace. A removal blanks or drops rows at once and parks the record in gone_ and its
 * folder in folders_; a move parks both folders. finish() then sweeps those collections, renumbers
 * duplicate groups and sends the notifications, so until then a folder's Files can still hold
 * records that left it. The cached maps lines_ and members_ rely on line positions and group
 * numbers staying put for that long.
 */
#include "fileops/ModelUpdates.h"

#include "hunt/GroupLineText.h"
#include "model/TDirInfo.h"
#include "model/TreeWalk.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace vorsetta {

namespace {

// Takes a file's share out of its folder's duplicate figures.
void uncount(TFileInfo& file) {
    // Both figures stop at zero: with DupSize 100 and a file of 150, min() takes off 100, so the
    // subtraction can't wrap or go negative.
    TDirInfo& dir = *file.Dir;
    if (dir.DupCount > 0)
        --dir.DupCount;
    dir.DupSize -= std::min(dir.DupSize, file.Size);
}

// Group 0 means no group, and renumberGroups() passes over it because collapsed groups are never
// 0.
void forgetDuplicate(TFileInfo& file) {
    file.IsDuplicate = false;
    file.DupGroup = 0;
}

} // namespace

ModelUpdates::ModelUpdates(Workspace& workspace) : workspace_(workspace) {}

// Does nothing when the command already called finish(). The workspace must still be alive here,
// since finish() writes to its model and notifies it.
ModelUpdates::~ModelUpdates() {
    finish();
}

void ModelUpdates::EliminaLink(TFileInfo& file) {
    Workspace& ws = workspace_;
    for (ReportList* list : {&ws.lsvFiles, &ws.lsvZeroSize, &ws.lsvTemporary, &ws.lsvLink,
                             &ws.lsvOldest, &ws.lsvGreatest, &ws.lsvSameName}) {
        if (list->remove(&file))
            rowsChanged(*list);
    }
    // The two duplicate lists get opposite flags, so a file present in both is taken out of its
    // folder's figures once, by the list of the presentation in use. The same-name list never
    // touches those figures.
    const bool oldStyle = ws.Options.OldStyleList;
    blankLine(ws.lstDoppi, file, oldStyle);
    blankLine(ws.lstSameName, file, false);
    leaveDuplicateRows(file, !oldStyle);
    // Must come last: leaveDuplicateRows() looks up the file's group by DupGroup, which this
    // clears.
    forgetDuplicate(file);
}

void ModelUpdates::Buttalo(TFileInfo& file) {
    EliminaLink(file);
    gone_.insert(&file);
    folders_.insert(file.Dir);
}

void ModelUpdates::AggiornaPath(TFileInfo& file) {
    rewriteRows(file);
}

void ModelUpdates::AggiornaNome(TFileInfo& file) {
    rewriteRows(file);
}

void ModelUpdates::dropRow(ReportList& list, TFileInfo& file) {
    if (list.remove(&file))
        rowsChanged(list);
}

void ModelUpdates::moveRecord(TFileInfo& file, TDirInfo& to) {
    // The old folder drops the record in finish(), by its Dir no longer naming the folder.
    folders_.insert(file.Dir);
    // The target is swept too. A file moved from A to B and back to A is in A's Files twice, and
    // finish() keeps only the first entry.
    folders_.insert(&to);
    to.Files.push_back(&file);
    file.Dir = &to;
}

void ModelUpdates::removeSubtree(TDirInfo& node) {
    std::unordered_set<const TDirInfo*> doomed;
    forEachInSubtree(node, [&](TDirInfo& dir) {
        doomed.insert(&dir);
        for (TFileInfo* file : dir.Files) {
            // A record moved out earlier in the command is still in this folder's Files but its
            // Dir names another folder; it must survive. One already gone is not handled twice.
            if (file->Dir == &dir && !gone_.contains(file)) {
                EliminaLink(*file);
                gone_.insert(file);
            }
        }
        // finish() dereferences what folders_ holds, so a folder leaving the tree must not stay in
        // it.
        folders_.erase(&dir);
    });
    std::erase_if(workspace_.Model.DuplicatedDirs,
                  [&doomed](const TDirInfo* dir) { return doomed.contains(dir); });
    // Sent while the node is still in the tree, so that listeners can let go of it; the
    // notification after the removal carries no pointer.
    workspace_.notify({WorkspaceChange::NodeRemoving, nullptr, nullptr, &node});
    workspace_.Model.removeNode(&node);
    workspace_.notify({WorkspaceChange::NodeRemoved, nullptr, nullptr, nullptr});
}

TDirInfo* ModelUpdates::addNode(TDirInfo& parent, std::unique_ptr<TDirInfo> record,
                                std::string_view name) {
    TDirInfo* node = workspace_.Model.addNode(&parent, std::move(record), name);
    workspace_.notify({WorkspaceChange::NodeAdded, nullptr, nullptr, node});
    return node;
}

std::int64_t ModelUpdates::lineOf(GroupList& list, const TFileInfo& file) {
    // Looked up in a map made once per command, so that a command on many files does not
    // search the list for each.
    auto [known, made] = lines_.try_emplace(&list);
    if (made) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (const TFileInfo* data = list.ItemData(static_cast<std::int64_t>(i)))
                known->second.emplace(data, static_cast<std::int64_t>(i));
        }
    }
    const auto found = known->second.find(&file);
    // The map is not updated when a line is blanked, so the line found is checked against the
    // list. A blanked line holds null and gives -1.
    return found != known->second.end() && list.ItemData(found->second) == &file ? found->second
                                                                                 : -1;
}

void ModelUpdates::blankLine(GroupList& list, TFileInfo& file, bool countDuplicates) {
    const std::int64_t line = lineOf(list, file);
    if (line < 0)
        return;
    if (countDuplicates)
        uncount(file);
    // The line stays, without its file, so the indices cached by lineOf() remain right. It also
    // makes a second call for the same file return early, before uncount() could run again.
    list.setItemData(line, nullptr);
    list.setItemState(line, kItemUnchecked);
    list.setItemFontColor(line, kColorRed);
    rowsChanged(list);
}

void ModelUpdates::leaveDuplicateRows(TFileInfo& file, bool countDuplicates) {
    ReportList& doppi = workspace_.lsvDoppi;
    if (!doppi.contains(&file))
        return;
    // Built before the row is removed, from the rows then in the list. Later removals keep it
    // current, and its keys hold because groups are renumbered only in finish().
    if (!membersKnown_) {
        for (const ReportList::Row& row : doppi)
            members_[row.File->DupGroup].push_back(row.File);
        membersKnown_ = true;
    }
    doppi.remove(&file);
    rowsChanged(doppi);
    std::vector<TFileInfo*>& members = members_[file.DupGroup];
    std::erase(members, &file);
    if (!countDuplicates)
        return;
    uncount(file);
    // From a group of three, one removal leaves two members and nothing more happens; from a group
    // of two, the one left is settled below.
    if (members.size() != 1 || file.DupGroup == 0)
        return;
    // The group fell to one member, which is then no duplicate of anything.
    TFileInfo& survivor = *members.front();
    uncount(survivor);
    doppi.remove(&survivor);
    collapsedGroups_.push_back(file.DupGroup);
    // Emptied so that this group can't be seen with one member again and be entered in
    // collapsedGroups_ twice.
    members.clear();
    forgetDuplicate(survivor);
}

void ModelUpdates::rewriteRows(TFileInfo& file) {
    Workspace& ws = workspace_;
    // Report rows read the record when shown, so a notification is enough; the group lists below
    // store text, which has to be built again.
    for (ReportList* list : {&ws.lsvFiles, &ws.lsvZeroSize, &ws.lsvTemporary, &ws.lsvLink,
                             &ws.lsvOldest, &ws.lsvGreatest, &ws.lsvSameName, &ws.lsvDoppi}) {
        if (list->contains(&file))
            rowsChanged(*list);
    }
    if (const std::int64_t line = lineOf(ws.lstDoppi, file); line >= 0) {
        ws.lstDoppi.setText(line, dupLineText(file));
        rowsChanged(ws.lstDoppi);
    }
    if (const std::int64_t line = lineOf(ws.lstSameName, file); line >= 0) {
        ws.lstSameName.setText(line, sameNameLineText(file));
        rowsChanged(ws.lstSameName);
    }
}

void ModelUpdates::renumberGroups() {
    if (collapsedGroups_.empty())
        return;
    // Every group above a collapsed one moves down by the number of collapsed groups below
    // it, so the numbers are contiguous again and the shading still alternates.
    std::sort(collapsedGroups_.begin(), collapsedGroups_.end());
    for (TFileInfo* file : workspace_.Model.AllFiles) {
        if (file->DupGroup <= collapsedGroups_.front())
            continue;
        // With groups 3 and 7 collapsed, a file of group 5 has one below it and becomes 4, and one
        // of group 9 has two and becomes 7.
        const auto below =
            std::lower_bound(collapsedGroups_.begin(), collapsedGroups_.end(), file->DupGroup) -
            collapsedGroups_.begin();
        file->DupGroup -= static_cast<std::int32_t>(below);
    }
    collapsedGroups_.clear();
}

void ModelUpdates::finish() {
    if (finished_)
        return;
    // Set first, so the work runs once even when the destructor calls again.
    finished_ = true;
    std::vector<TFileInfo*>& all = workspace_.Model.AllFiles;
    if (!gone_.empty())
        std::erase_if(all, [this](const TFileInfo* file) { return gone_.contains(file); });
    for (TDirInfo* dir : folders_) {
        std::unordered_set<const TFileInfo*> seen;
        dir->Files.eraseIf([&](const TFileInfo* file) {
            // gone_ is asked before the record's Dir is read. The second test drops records that
            // moved away, the third repeated entries.
            return gone_.contains(file) || file->Dir != dir || !seen.insert(file).second;
        });
    }
    // Runs after the gone records left AllFiles, so only remaining files are renumbered, and
    // before the views are told, so they see the final numbers.
    renumberGroups();
    for (const ReportList* list : reports_)
        workspace_.notify({WorkspaceChange::RowsChanged, list, nullptr, nullptr});
    for (const GroupList* list : groups_)
        workspace_.notify({WorkspaceChange::RowsChanged, nullptr, list, nullptr});
}

} // namespace vorsetta
