#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vorsetta {

class GroupList;
class ReportList;
class Workspace;
struct TDirInfo;
struct TFileInfo;

// The model and every list of the workspace following what a file operation did on disk:
// files leaving the lists (EliminaLink) or the model (Buttalo), moving to another folder or
// getting a new name (AggiornaPath, AggiornaNome), folders leaving the tree.
//
// One object serves one command. Rows leave their lists at once, through each list's index
// from file to row; what would cost a pass over a whole list per file (taking records out of
// AllFiles and their folders' Files, renumbering the duplicate groups above a group that fell
// to one member) is collected and done in one pass by finish(), which then tells the views
// once per list. Until finish() the group numbers are those the hunt gave.
class ModelUpdates {
public:
    explicit ModelUpdates(Workspace& workspace);
    // Runs finish() when the command did not.
    ~ModelUpdates();
    ModelUpdates(const ModelUpdates&) = delete;
    ModelUpdates& operator=(const ModelUpdates&) = delete;

    // Takes `file`'s rows out of every list and settles the duplicate bookkeeping
    // (DupCount, DupSize, a group left with one member); the record stays in the model.
    // The report lists of both presentations lose the file's rows and the group lists' lines
    // lose it, so no row outlives its record; the bookkeeping follows the presentation in
    // use. The file itself is no duplicate of anything in the lists any more.
    void EliminaLink(TFileInfo& file);
    // EliminaLink, then the record leaves its folder's Files and AllFiles: the file is gone.
    void Buttalo(TFileInfo& file);
    // The rows that show `file`'s folder, after a move (the report rows show what the record
    // holds; the group lists' lines are rebuilt).
    void AggiornaPath(TFileInfo& file);
    // The rows that show `file`'s name, after a rename.
    void AggiornaNome(TFileInfo& file);

    // Takes `file`'s row out of `list` alone.
    void dropRow(ReportList& list, TFileInfo& file);
    // Hands `file`'s record from its folder's Files to `to`'s.
    void moveRecord(TFileInfo& file, TDirInfo& to);
    // Buttalo on every file of `node`'s subtree, then the subtree leaves the tree.
    void removeSubtree(TDirInfo& node);
    // Hangs `record`, named `name`, under `parent` as its last child and tells the views.
    TDirInfo* addNode(TDirInfo& parent, std::unique_ptr<TDirInfo> record, std::string_view name);

    // Notes that rows of `list` changed (marks), so its views hear of it in finish().
    void rowsChanged(const ReportList& list) { reports_.insert(&list); }
    void rowsChanged(const GroupList& list) { groups_.insert(&list); }

    // Does what was collected and tells the views. Nothing is left to do afterwards.
    void finish();

private:
    // The line of `file` in `list` (`hint` first, the line index its record keeps), or -1.
    [[nodiscard]] std::int64_t lineOf(GroupList& list, const TFileInfo& file);
    void blankLine(GroupList& list, TFileInfo& file, bool countDuplicates);
    void leaveDuplicateRows(TFileInfo& file, bool countDuplicates);
    void rewriteRows(TFileInfo& file);
    void renumberGroups();

    Workspace& workspace_;
    std::unordered_set<const ReportList*> reports_;
    std::unordered_set<const GroupList*> groups_;
    std::unordered_set<const TFileInfo*> gone_; // records leaving AllFiles
    std::unordered_set<TDirInfo*> folders_;     // folders whose Files lose records
    std::vector<std::int32_t> collapsedGroups_; // groups that fell to one member
    // The members of each duplicate group in the duplicates report list, made on first need.
    std::unordered_map<std::int32_t, std::vector<TFileInfo*>> members_;
    bool membersKnown_ = false;
    // File to line of each group list, for lines the record's index does not name.
    std::unordered_map<const GroupList*, std::unordered_map<const TFileInfo*, std::int64_t>> lines_;
    bool finished_ = false;
};

} // namespace vorsetta
