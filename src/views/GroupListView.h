#pragma once

#include "controls/TBKCheckListBox.h"
#include "workspace/PageTag.h"
#include "workspace/WorkspaceObserver.h"

namespace vorsetta {

class Workspace;

// The old-style group list of the Duplicates page (lstDoppi) or of the Same Name page
// (lstSameName): a check list box over the workspace's group list of that page, in the
// fixed-pitch list font, one line selected at a time, each line draggable (with the
// pointing hand) onto the tree. It follows the workspace: when the list is refilled it shows
// the new lines and sets its horizontal extent again; when lines change (a file taken out
// turns its line red) it repaints.
class GroupListView : public TBKCheckListBox, private WorkspaceObserver {
    Q_OBJECT
public:
    // The extent the lines scroll over, set after every filling.
    static constexpr int kHorizontalExtent = 1024;
    // The line height until a font sets it.
    static constexpr int kDesignItemHeight = 15;

    // `tag` is PageTag::Duplicates or PageTag::SameName.
    GroupListView(Workspace& workspace, PageTag tag, QWidget* parent = nullptr);
    ~GroupListView() override;

    // The cursor shown while a line is dragged: a hand pointing up, the fingertip at the
    // pixmap's centre (the drag cursor's hot spot).
    [[nodiscard]] static QPixmap handPointCursor();

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void workspaceChanged(const WorkspaceChange& change) override;

    Workspace& workspace_;
};

} // namespace vorsetta
