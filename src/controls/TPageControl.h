#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QStackedWidget;

namespace vorsetta {

// A page control whose tabs wrap onto as many rows as its width needs, so that the tab of
// every page is in sight at once, however narrow the window: a tab bar that scrolls would
// hide pages behind its arrows. As on the classic multi-line page control, the row that
// holds the selected tab lies next to the page, the other rows above it in turn, and the
// tabs of each row share its whole width when there is more than one row.
//
// The pages stack below the tabs. A page whose tab is hidden can still be made current by
// the program, never by the user; hiding the current page's tab makes the next page with a
// visible tab current, as QTabWidget does.
class TPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds `page` with the tab text `text` after the others; returns its index.
    int addTab(QWidget* page, const QString& text);
    [[nodiscard]] int count() const { return static_cast<int>(tabs_.size()); }
    // The index of `page`, or -1.
    [[nodiscard]] int indexOf(const QWidget* page) const;
    [[nodiscard]] int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);
    [[nodiscard]] bool isTabVisible(int index) const;
    [[nodiscard]] QString tabText(int index) const;
    void setTabVisible(int index, bool visible);
    void setTabFont(const QFont& font);

    // Where the tab of page `index` is drawn, in this widget's coordinates; empty while the
    // tab is hidden.
    [[nodiscard]] QRect tabRect(int index) const;
    // Rows of tabs at the present width.
    [[nodiscard]] int rowCount() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // The current page changed to `index`.
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Tab {
        QWidget* Page = nullptr;
        QString Text;
        bool Visible = true;
        QRect Rect; // from the last layout
    };

    // Places the visible tabs in rows for `width`; returns the height they take.
    int layoutTabs(int width);
    // Lays the tabs out for the present width and puts the pages below them.
    void relayout();
    [[nodiscard]] QSize tabSize(const QString& text) const;
    [[nodiscard]] int tabHeight() const;
    // Makes the visible tab after (step +1) or before (-1) the current one current.
    void moveBy(int step);
    // The visible tab after (step +1) or before (-1) `index`, wrapping round; -1 for none.
    [[nodiscard]] int nextVisible(int index, int step) const;

    std::vector<Tab> tabs_;
    QStackedWidget* stack_ = nullptr;
    QFont tabFont_;
    int current_ = -1;
    int rows_ = 0;
    int tabsHeight_ = 0;
};

} // namespace vorsetta
