#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace vorsetta {

class TPageControl;

// The page control as assistive technology sees it: a list of page tabs, one per tab in
// sight, each named by its text, selected when its page is current, and pressed to make
// its page current as a click on it does; then the pages, as the control's children. The control
// draws its tabs itself, so without this they would not be there for a screen reader at all.
class TPageControlAccessible : public QAccessibleWidget {
public:
    explicit TPageControlAccessible(TPageControl* control);
    ~TPageControlAccessible() override;

    // Makes every TPageControl speak through this interface; once is enough.
    static void install();

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;

    [[nodiscard]] TPageControl* control() const;
    // The page index of the `n`th tab in sight, or -1.
    [[nodiscard]] int pageOfVisibleTab(int n) const;

private:
    [[nodiscard]] int visibleTabs() const;

    // One interface per page, made when first asked for.
    mutable std::vector<QAccessible::Id> tabs_;
};

} // namespace vorsetta
