#pragma once

#include "platform/UserLocale.h"
#include "workspace/ArchiveCaptions.h"
#include "workspace/ReportList.h"
#include "workspace/WorkspaceObserver.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorsetta {

struct TDirInfo;
class Workspace;

// One report list of the workspace (the Files page or a result page) as a Qt table: one row
// per file, the columns "Name", " Dimension ", "Creation Date", "Last Update", "Last Access"
// and, in the result lists, "Path". The texts are made when a row is shown, never for rows
// nobody looks at, so a list of a million files fills as fast as the rows can be appended.
class FileListModel : public QAbstractTableModel, private WorkspaceObserver {
    Q_OBJECT
public:
    struct Columns {
        bool Path = true;                                  // the sixth column
        QString Dimension = QStringLiteral(" Dimension "); // caption of column 1
        bool BlueDuplicates = true;                        // rows of duplicate files in blue
        bool GroupShading = false; // rows of even duplicate groups on the button face
    };

    enum Column {
        NameColumn,
        SizeColumn,
        CreatedColumn,
        LastWriteColumn,
        AccessColumn,
        PathColumn
    };

    FileListModel(Workspace& workspace, ReportList& list, Columns columns, const UserLocale& locale,
                  QObject* parent = nullptr);
    ~FileListModel() override;

    [[nodiscard]] ReportList& list() const { return list_; }
    [[nodiscard]] const UserLocale& locale() const { return locale_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    // The table model's own index and flags, without its calls back through the virtual
    // row and column counts: a view lays out a list of a million rows in one go on the
    // window's thread, asking both of every row.
    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    // Rows may be dragged (onto the tree, to move their files).
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The caption of row `row` (column 0), as it is shown and sorted.
    [[nodiscard]] std::string caption(const ReportList::Row& row) const;
    // The text of a cell, as it is shown.
    [[nodiscard]] QString text(int row, int column) const;

    // The window's pump, called every few milliseconds while a sort or a measure of the rows
    // is worked out on another thread. It must keep waiting any input that could change the
    // rows and their files meanwhile (a hunt's locked window takes only Stop and Exit).
    // Without one, sorts and measures block the window.
    void setPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Runs `work` on a thread of its own beside the pump (see runBesidePumping), or here
    // without one: a long step of the views over the rows that needs nothing of Qt.
    void runBesidePump(const std::function<void()>& work) const;
    // For a long step that must stay on this thread (it asks Qt), called between its pieces:
    // turns the pump when a few milliseconds have passed since it last did.
    void pumpWhenDue();

    // The rows of a refill: one per file of a folder, in the folder's order, with the
    // captions of its archive index when it is the archive folder.
    struct Refill {
        ReportList Rows;
        std::unique_ptr<ArchiveCaptions> Archive;
    };
    [[nodiscard]] static Refill rowsOf(const TDirInfo& dir);
    // Sorts the rows of `refill` by caption beside the pump, while the views still show the
    // old rows, then puts them in place at once.
    void fillSorted(Refill refill);
    // The archive index that gives the captions, or none.
    [[nodiscard]] const ArchiveCaptions* archive() const { return archive_.get(); }

    // Sorts by `column` in `direction` (see sortFileRows), the order worked out beside the
    // pump.
    void sortRows(std::int32_t column, std::int32_t direction);
    // The column click: the workspace's shared sort state, then the sort.
    void columnClick(std::int32_t column);

signals:
    // The workspace replaced the rows as a whole (a hunt filled the list): the views fit
    // their columns to them.
    void refilled();
    // The rows were sorted by `column` in `direction` (+1 ascending, -1 descending), or, with
    // a column of -1, are in no column's order any more (refilled or emptied).
    void sorted(int column, int direction);

private:
    // The columns shown: the path one only where the list has it.
    [[nodiscard]] int shownColumns() const { return columns_.Path ? PathColumn + 1 : PathColumn; }
    // Puts the rows in `order` (see ReportList::reorder) and tells the views where each row
    // went.
    void reorderRows(std::vector<std::uint32_t> order);
    void workspaceChanged(const WorkspaceChange& change) override;
    // The colours of a row of the duplicates list for `role` (foreground or background):
    // rows of an even group take the button text on the button face, so that the groups
    // alternate with the list's own colours; other rows keep those.
    [[nodiscard]] static QVariant lsvDoppiDrawItem(const ReportList::Row& row, int role);

    Workspace& workspace_;
    ReportList& list_;
    Columns columns_;
    const UserLocale& locale_;
    std::unique_ptr<ArchiveCaptions> archive_;
    std::function<void()> pump_;
    QElapsedTimer pumped_;
};

} // namespace vorsetta
