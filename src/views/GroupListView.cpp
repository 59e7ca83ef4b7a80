#include "views/GroupListView.h"

#include "views/DesignFont.h"
#include "workspace/Workspace.h"

#include <QDrag>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace vorsetta {

namespace {

GroupList& groupListOf(Workspace& workspace, PageTag tag) {
    GroupList* list = workspace.groupList(tag);
    if (list == nullptr)
        throw std::invalid_argument("the page has no group list");
    return *list;
}

} // namespace

GroupListView::GroupListView(Workspace& workspace, PageTag tag, QWidget* parent)
    : TBKCheckListBox(groupListOf(workspace, tag), parent), workspace_(workspace) {
    const bool duplicates = tag == PageTag::Duplicates;
    setObjectName(duplicates ? QStringLiteral("lstDoppi") : QStringLiteral("lstSameName"));
    // The fixed-pitch list font, until the window gives the list the user's own.
    setFont(designFont(QStringLiteral("Courier New"), QFontDatabase::FixedFont, 12));
    // After the font, which sets the height of its own.
    setItemHeight(kDesignItemHeight);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    if (duplicates)
        setToolTip(QStringLiteral("Duplicated files are grouped and have the\n"
                                  "same background color.\n"
                                  "Click over the left box to check a line.\n"
                                  "The checked line will be affected by the\n"
                                  "command associated with the buttons below."));
    workspace_.addObserver(*this);
}

GroupListView::~GroupListView() {
    workspace_.removeObserver(*this);
}

void GroupListView::workspaceChanged(const WorkspaceChange& change) {
    const bool mine = change.Group == &lines();
    if (change.What == WorkspaceChange::ModelReleased) {
        linesReset();
    } else if (mine && change.What == WorkspaceChange::ListRefilled) {
        linesReset();
        setHorizontalExtent(kHorizontalExtent);
    } else if (mine && change.What == WorkspaceChange::RowsChanged) {
        linesChanged();
    }
}

void GroupListView::startDrag(Qt::DropActions supportedActions) {
    const QModelIndexList selected = selectedIndexes();
    QMimeData* mime = selected.isEmpty() ? nullptr : model()->mimeData(selected);
    if (mime == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap hand = handPointCursor();
    for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        drag->setDragCursor(hand, action);
    // Dropping a line onto the tree moves its file.
    drag->exec(supportedActions | Qt::MoveAction, Qt::MoveAction);
}

QPixmap GroupListView::handPointCursor() {
    // Drawn on a 32 x 32 grid with the tip of the index finger at (16, 16): the drag
    // cursor's hot spot is the pixmap's centre.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath hand;
    hand.moveTo(14.5, 17.5); // index finger, up to the tip
    hand.cubicTo(14.5, 15.5, 18.5, 15.5, 18.5, 17.5);
    hand.lineTo(18.5, 23);                            // down to the knuckles
    hand.cubicTo(18.5, 21.5, 21.5, 21.5, 21.5, 23.5); // middle finger
    hand.cubicTo(21.5, 22, 24.5, 22, 24.5, 24);       // ring finger
    hand.cubicTo(24.5, 22.5, 27.5, 22.5, 27.5, 24.5); // little finger
    hand.lineTo(27.5, 28);
    hand.cubicTo(27.5, 30, 26, 31.5, 24, 31.5); // the heel of the hand
    hand.lineTo(17.5, 31.5);
    hand.lineTo(11, 25.5); // the thumb, folded in
    hand.cubicTo(10, 24.5, 11.5, 22.5, 13, 23.5);
    hand.lineTo(14.5, 25);
    hand.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    return pixmap;
}

} // namespace vorsetta
