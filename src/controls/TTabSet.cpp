#include "controls/TTabSet.h"

#include <QSignalBlocker>

namespace vorsetta {

TTabSet::TTabSet(QWidget* parent) : QTabBar(parent) {
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, &TTabSet::changeTo);
    // A click on the tab that still looks selected while none is: a change all the same.
    connect(this, &QTabBar::tabBarClicked, this, &TTabSet::changeTo);
}

void TTabSet::setTabIndex(int index) {
    if (index < 0 || index >= count()) {
        tabIndex_ = -1;
        return;
    }
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    changeTo(index);
}

void TTabSet::changeTo(int index) {
    if (index < 0 || index == tabIndex_)
        return;
    tabIndex_ = index;
    emit tabChanged(index);
}

} // namespace vorsetta
