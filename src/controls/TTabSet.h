#pragma once

#include <QTabBar>

namespace vorsetta {

// A row of tabs at the foot of a page that selects what the page shows. Unlike a plain tab
// bar it may have no selected tab at all (index -1), so that selecting any tab afterwards,
// the one shown last included, is a change that its handler hears of.
class TTabSet : public QTabBar {
    Q_OBJECT
public:
    explicit TTabSet(QWidget* parent = nullptr);

    // The selected tab, or -1 for none.
    [[nodiscard]] int tabIndex() const { return tabIndex_; }
    // Selects tab `index`, or none for -1; tabChanged follows when a tab other than the
    // selected one is chosen.
    void setTabIndex(int index);

signals:
    // Tab `index` became the selected one, by the user or by setTabIndex.
    void tabChanged(int index);

private:
    void changeTo(int index);

    int tabIndex_ = -1;
};

} // namespace vorsetta
