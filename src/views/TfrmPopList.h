#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

class QFrame;
class QPlainTextEdit;

namespace vorsetta {

// Where the pop-up goes: its left edge at the cursor's x and its bottom 3 pixels above the
// cursor, then kept on `screen`, first up and down, then left and right: when it reaches
// past 5 pixels short of the far edge it is moved flush to that edge; when it then starts
// less than 5 pixels inside the near edge it is moved there; when it still reaches past 5
// pixels short of the far edge it is cut to end there. `size` is the pop-up's size before
// it is placed.
[[nodiscard]] QRect placePopList(QPoint cursor, QSize size, const QRect& screen);

// The height the pop-up gives each of its lines in `font`.
[[nodiscard]] int popListLineHeight(const QFont& font);

// The pop-up that lists the other copies of a duplicate file: a borderless window holding
// a panel and in it a read-only memo, black on light yellow. One instance serves the whole
// run of the program: it is only ever hidden, never closed, and keeps its width from one
// showing to the next, so it only grows wider. It hides when another window of the program
// or of the desktop takes the activation, when its memo is clicked or loses the focus.
class TfrmPopList : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kHeading = "  DUPLICATE FILES:";

    // FormCreate: builds the window and hides it whenever the application is deactivated.
    explicit TfrmPopList(QWidget* parent = nullptr);

    // Lists the heading and then each of `paths` (the full paths of the other copies, in
    // the order they come), sizes the window to them, places it at `cursor` kept on the
    // screen under the cursor (or on `screen`, when given) and shows it, not modal.
    void popUp(const QStringList& paths, QPoint cursor);
    void popUp(const QStringList& paths, QPoint cursor, const QRect& screen);

    // The click on the memo, and every other closing: hides the window.
    void memPopListClick();

    [[nodiscard]] QPlainTextEdit& memo() const { return *memPopList_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* pnlPopList_ = nullptr;
    QPlainTextEdit* memPopList_ = nullptr;
};

} // namespace vorsetta
