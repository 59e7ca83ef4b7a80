#pragma once

#include <QTreeView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorsetta {

class ArchiveCaptions;
class FileListModel;
class ReportList;
struct TDirInfo;

// A report list of files: full-row selection of several rows, fixed row height, one
// clickable heading per column showing the arrow of the list's last sort, every column
// starting at width 0. Its column widths follow the rule of the file rows: "Name" and
// "Path" grow to the widest text they were given (their headings included) and never
// shrink, but "Name" grows by a long name only up to kNameShare of the list's width, the
// names cut there elided in the middle (their extensions stay in sight) and shown whole as
// tooltips; the size and date columns get fixed widths from sample texts.
class TEnhListView : public QTreeView {
    Q_OBJECT
public:
    // The share of the list's width up to which "Name" grows for a long name.
    static constexpr double kNameShare = 0.6;

    explicit TEnhListView(QWidget* parent = nullptr);

    void setFileModel(FileListModel* model);

    // Refills the list with one row per file of `dir` (captions from its archive index when
    // it is the archive folder), fits the columns and sorts the rows by caption: the list's
    // side of filling the Files page.
    void fillFromDirectory(const TDirInfo& dir);

    // After a fill by the workspace (a result list): fits the columns to the list's rows.
    void fitColumns();
    // The widths of columns 1 to 4: "8.888.888 KB" + 10, " 22/22/22 22:22 " + 10 twice,
    // " 22/22/22 " + 20, in the list's font; wider where the size `largest` of the list's
    // largest file or a date in the user's own formats is wider.
    void LsvFileItemWidth(std::uint64_t largest);

    // The rows that are selected, in list order.
    [[nodiscard]] std::vector<std::size_t> selectedRows() const;
    // Rows can be dragged onto the tree (every report list but the broken links').
    void setDragSource(bool on);

    // The x up to which a press toggles the row's mark.
    static constexpr int kMarkArea = 16;

signals:
    // A click on the heading of `column`.
    void columnClicked(int column);
    // A left press in the mark area of `row`. It toggles the mark and is no click of the
    // row: the row's selection stays, and no clicked() follows (no duplicate pop-up).
    void markPressed(int row);
    // The right button was pressed on `row`, at `global` on the screen.
    void contextMenuRequested(int row, QPoint global);
    // Space or Delete was pressed (key code Qt::Key_Space or Qt::Key_Delete).
    void fileKeyPressed(int key);
    // A double click; the focused row is to be opened.
    void openRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kNameExtra = 30;
    static constexpr int kPathExtra = 15;

    // Widens "Name" to the widest caption + 30 and "Path" to the widest path + 15 of `rows`
    // (their headings included) where they fall short (captions from `archive` when there is
    // one), then sets the size and date columns (LsvFileItemWidth). The rows are measured
    // beside the model's pump: they may not change meanwhile.
    void fitColumnsTo(const ReportList& rows, const ArchiveCaptions* archive);
    // "Name" at the width its texts asked for, within kNameShare of the list's width.
    void fitNameColumn();

    FileListModel* fileModel_ = nullptr;
    // The widest caption + 30 of every fill so far: "Name" never asks for less.
    int nameWidth_ = 0;
};

} // namespace vorsetta
