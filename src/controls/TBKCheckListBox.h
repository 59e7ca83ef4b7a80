#pragma once

#include "workspace/GroupList.h"

#include <QListView>
#include <QPixmap>

#include <cstdint>
#include <functional>

namespace vorsetta {

class CheckListModel;

// A list box in which every line has a check box at its left, a background colour, a text
// colour and a file of its own. The lines and their states are a GroupList's: the box only
// shows them and writes the check states the user toggles back into the list, so the core
// (the file commands, saving, the CLI) and the box never disagree on what is checked. The
// GroupList outlives the box.
//
// The check box is the style's own (or a flat one of ours), 13 pixels square or as high as
// the line, drawn `Offset` pixels from the line's left; or, when all three bitmaps are set,
// the bitmap of the line's state. A left press inside the box zone of a line, or the space
// bar on the current line, advances its state; a press anywhere else on a line only selects
// it.
class TBKCheckListBox : public QListView {
    Q_OBJECT
public:
    // The owner-draw hook: given the painter, the line, its rectangle and whether it is
    // selected, it draws the whole line in place of the box.
    using DrawItemHandler = std::function<void(QPainter&, int, const QRect&, bool)>;

    explicit TBKCheckListBox(GroupList& lines, QWidget* parent = nullptr);
    ~TBKCheckListBox() override;

    [[nodiscard]] GroupList& lines() const { return lines_; }
    [[nodiscard]] int count() const { return static_cast<int>(lines_.size()); }

    // The line accessors. An index outside the list is ignored by the setters; the getters
    // then give unchecked, white, white and no file.
    [[nodiscard]] std::uint8_t ItemState(int index) const { return lines_.ItemState(index); }
    // Repaints the line, unless it already has `state`.
    void setItemState(int index, std::uint8_t state);
    [[nodiscard]] ListColor ItemColor(int index) const { return lines_.ItemColor(index); }
    void setItemColor(int index, ListColor color);
    [[nodiscard]] ListColor ItemFontColor(int index) const { return lines_.ItemFontColor(index); }
    void setItemFontColor(int index, ListColor color);
    [[nodiscard]] TFileInfo* ItemData(int index) const { return lines_.ItemData(index); }
    void setItemData(int index, TFileInfo* file) { lines_.setItemData(index, file); }

    [[nodiscard]] bool AllowGrayed() const { return FAllowGrayed; }
    void setAllowGrayed(bool allow) { FAllowGrayed = allow; }
    [[nodiscard]] bool Flat() const { return FFlat; }
    void setFlat(bool flat);
    [[nodiscard]] bool FixedSize() const { return FFixedSize; }
    void setFixedSize(bool fixed);
    [[nodiscard]] int Offset() const { return FOffset; }
    void setOffset(int offset);
    [[nodiscard]] const QPixmap& BmpChecked() const { return FBmpChecked; }
    void setBmpChecked(const QPixmap& bitmap);
    [[nodiscard]] const QPixmap& BmpGrayed() const { return FBmpGrayed; }
    void setBmpGrayed(const QPixmap& bitmap);
    [[nodiscard]] const QPixmap& BmpUnchecked() const { return FBmpUnchecked; }
    void setBmpUnchecked(const QPixmap& bitmap);

    // Every line is this high; a change of font sets it to the font's text height.
    [[nodiscard]] int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int height);
    // The width the lines scroll over, as a list box's horizontal extent; 0 keeps them as
    // wide as the box, with no horizontal scroll bar.
    [[nodiscard]] int horizontalExtent() const { return FHorizontalExtent; }
    void setHorizontalExtent(int width);

    void setOnDrawItem(DrawItemHandler handler);

    // The lines were replaced as a whole (their list was refilled or cleared): the box
    // forgets its selection and current line and shows the new ones.
    void linesReset();
    // States or colours of lines changed behind the box's back: it shows them.
    void linesChanged();

    // Draws line `index` in `rect`: the owner-draw hook when there is one, else the box
    // (bitmap or system check box) and the text in the line's colours, white on black when
    // the line is selected.
    virtual void DrawItem(QPainter& painter, int index, QRect rect, bool selected);

    // The line under `point` (viewport coordinates), or -1.
    [[nodiscard]] int lineAt(const QPoint& point) const;
    // The rectangle of line `index`, in viewport coordinates.
    [[nodiscard]] QRect lineRect(int index) const;

signals:
    // The list box's click: a left press on a line, or a key that moved the current line.
    void lineClicked(int line);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

    [[nodiscard]] CheckListModel& checkModel() const { return *model_; }

private:
    class Delegate;

    // A left press at `point` on the box of its line advances the line's state.
    void toggleAt(const QPoint& point, Qt::MouseButton button);
    void advance(int index);
    // Repaints line `index`, when there is one.
    void repaintLine(int index);
    // Stores `value` in `field` and repaints, when it differs.
    template <typename T> void assignAndRepaint(T& field, T value);
    void relayout();
    [[nodiscard]] bool bitmapsSet() const;
    void drawSystemBox(QPainter& painter, const QRect& box, std::uint8_t state) const;

    GroupList& lines_;
    CheckListModel* model_ = nullptr;

    bool FAllowGrayed = false;
    bool FFlat = false;
    bool FFixedSize = true;
    int FOffset = 4;
    QPixmap FBmpChecked;
    QPixmap FBmpGrayed;
    QPixmap FBmpUnchecked;
    int FItemHeight = 16;
    int FHorizontalExtent = 0;
    DrawItemHandler FOnDrawItem;
};

} // namespace vorsetta
