#pragma once

namespace vorsetta {

class ReportList;
class GroupList;
struct TDirInfo;

// What changed in the workspace, as its observers hear of it. A list that changed is named
// by pointer, so a view compares it with the list it shows.
struct WorkspaceChange {
    enum Kind {
        ModelReleased,  // the model and every list were emptied (a new scan begins)
        ListRefilled,   // the list's rows were replaced as a whole
        RowsChanged,    // rows of the list were removed or rewritten, or lines checked
        MarksChanged,   // only marks of rows of the list changed: the rows stay as they are
        PagesShown,     // the set of visible result pages changed
        OptionsChanged, // option or phase flags, or the temporary extensions, changed
        NodeAdded,      // Node was hung into the tree as its parent's last child
        NodeRemoving,   // Node and its subtree are about to leave the tree
        NodeRemoved     // ... and have left it
    };
    Kind What = ListRefilled;
    const ReportList* Report = nullptr;
    const GroupList* Group = nullptr;
    const TDirInfo* Node = nullptr;
};

} // namespace vorsetta
