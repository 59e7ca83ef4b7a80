#pragma once

#include "workspace/GroupList.h"

#include <QAbstractListModel>

namespace vorsetta {

// A GroupList as a Qt list: one row per line, its text for display. The lines are read on
// every call, never copied; whoever changes the list as a whole calls reset() afterwards.
// Until then the views see the rows they were last told of: a phase that fills the list
// while the window handles events (and paints) does not pull the rows from under them.
//
// Dragging a line carries kMimeType with the line's index (in decimal) and the line's text.
class CheckListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-vorsetta-group-line";

    explicit CheckListModel(GroupList& lines, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The lines were replaced: the views drop every row they knew.
    void reset();
    // Line `row` changed, or every line with kAllRows: the views repaint it.
    static constexpr int kAllRows = -1;
    void changed(int row);

private:
    GroupList& lines_;
    int rows_ = 0; // the rows the views were last told of
};

} // namespace vorsetta
