/*
 * Presents the tabs that the page control paints itself as accessible children, placed before the
 * children QAccessibleWidget finds. The factory makes one TPageControlAccessible for a control,
 * and that makes a PageTabAccessible for a tab when child first needs it. Two numberings meet
 * here: child indexes count visible tabs only, while tabs_ and PageTabAccessible use page indexes,
 * and pageOfVisibleTab turns the first into the second.
 */
#include "controls/TPageControlAccessible.h"

#include "controls/TPageControl.h"

#include <QPointer>

namespace vorsetta {

namespace {

// One tab of the page control, reached through the control's interface.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TPageControl* control, int page) : control_(control), page_(page) {}

    [[nodiscard]] bool isValid() const override {
        // The QPointer turns null when the control is destroyed, so a tab interface still held by
        // a client reports itself invalid instead of reaching a dead widget.
        return !control_.isNull() && page_ < control_->count();
    }
    // A tab is painted, not a widget, so there is no object behind it.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return control_.isNull() ? nullptr : control_->window()->windowHandle();
    }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(control_.data());
    }
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? control_->tabText(page_) : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    [[nodiscard]] QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = control_->tabRect(page_);
        // tabRect is in the control's coordinates, while accessibility clients expect screen
        // coordinates.
        return QRect(control_->mapToGlobal(tab.topLeft()), tab.size());
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PageTab; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = isValid() && control_->currentIndex() == page_;
        state.invisible = !isValid() || !control_->isTabVisible(page_);
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A hidden tab ignores the press, as the user could not click it either.
        if (name == pressAction() && isValid() && control_->isTabVisible(page_))
            control_->setCurrentIndex(page_);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override {
        return {};
    }

private:
    QPointer<TPageControl> control_;
    int page_;
};

QAccessibleInterface* pageControlFactory(const QString& className, QObject* object) {
    // A null answer for other classes lets Qt go on looking for an interface elsewhere.
    if (className == QLatin1String("vorsetta::TPageControl") && object->isWidgetType())
        return new TPageControlAccessible(static_cast<TPageControl*>(object));
    return nullptr;
}

} // namespace

TPageControlAccessible::TPageControlAccessible(TPageControl* control)
    : QAccessibleWidget(control, QAccessible::PageTabList) {}

TPageControlAccessible::~TPageControlAccessible() {
    // An id of 0 marks a page whose tab was never asked for, so there is nothing to delete.
    for (const QAccessible::Id id : tabs_) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void TPageControlAccessible::install() {
    // The static's initialiser runs once, so the constructor of every page control can call this
    // and only the first call registers the factory.
    static const bool installed = [] {
        QAccessible::installFactory(pageControlFactory);
        return true;
    }();
    (void)installed;
}

TPageControl* TPageControlAccessible::control() const {
    return static_cast<TPageControl*>(widget());
}

int TPageControlAccessible::pageOfVisibleTab(int n) const {
    for (int page = 0; page < control()->count(); ++page) {
        // n counts down on visible tabs only, because the && skips the decrement for hidden ones.
        // With page 1 of three hidden, n = 1 drops to 0 at page 0, passes page 1 untouched and
        // returns page 2. A negative n never matches and gives -1.
        if (control()->isTabVisible(page) && n-- == 0)
            return page;
    }
    return -1;
}

int TPageControlAccessible::visibleTabs() const {
    int count = 0;
    for (int page = 0; page < control()->count(); ++page)
        count += control()->isTabVisible(page) ? 1 : 0;
    return count;
}

int TPageControlAccessible::childCount() const {
    return visibleTabs() + QAccessibleWidget::childCount();
}

QAccessibleInterface* TPageControlAccessible::child(int index) const {
    const int tabs = visibleTabs();
    // Past the tabs come the base class's children: with three visible tabs, index 4 is its child
    // 1.
    if (index >= tabs)
        return QAccessibleWidget::child(index - tabs);
    const int page = pageOfVisibleTab(index);
    if (page < 0)
        return nullptr;
    // Pages may have been added since the last call. Growing keeps the existing ids and fills the
    // new slots with 0; it must come before the reference into tabs_ is taken.
    if (tabs_.size() <= static_cast<std::size_t>(page))
        tabs_.resize(static_cast<std::size_t>(control()->count()), 0);
    // Keyed by page, not by visible position, so hiding another tab does not change which
    // interface belongs to this one. Repeated calls return the same interface, which the pointer
    // comparison in indexOfChild relies on.
    QAccessible::Id& id = tabs_[static_cast<std::size_t>(page)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new PageTabAccessible(control(), page));
    return QAccessible::accessibleInterface(id);
}

int TPageControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const int tabs = visibleTabs();
    for (int i = 0; i < tabs; ++i) {
        if (this->child(i) == child)
            return i;
    }
    // Not a visible tab, so the base class is asked, and its index is moved past the tabs to
    // mirror the subtraction in child.
    const int page = QAccessibleWidget::indexOfChild(child);
    return page < 0 ? -1 : tabs + page;
}

} // namespace vorsetta
