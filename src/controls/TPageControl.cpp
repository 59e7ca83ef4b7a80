#include "controls/TPageControl.h"

#include "controls/TPageControlAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <algorithm>
#include <utility>

namespace vorsetta {

namespace {

// Room round the pages inside their frame.
constexpr int kFrameMargin = 2;

} // namespace

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), tabFont_(font()) {
    TPageControlAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    stack_ = new QStackedWidget(this);
    // From anywhere on the pages, Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift
    // or Page Up to the one before, as in every tabbed window.
    for (const auto& [keys, step] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { moveBy(step); });
    }
}

int TPageControl::addTab(QWidget* page, const QString& text) {
    tabs_.push_back({page, text, true, {}});
    stack_->addWidget(page);
    const int index = count() - 1;
    if (current_ < 0) {
        current_ = index;
        stack_->setCurrentWidget(page);
    }
    relayout();
    return index;
}

int TPageControl::indexOf(const QWidget* page) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].Page == page)
            return static_cast<int>(i);
    }
    return -1;
}

QString TPageControl::tabText(int index) const {
    return index >= 0 && index < count() ? tabs_[static_cast<std::size_t>(index)].Text : QString();
}

void TPageControl::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_)
        return;
    current_ = index;
    stack_->setCurrentWidget(tabs_[static_cast<std::size_t>(index)].Page);
    relayout(); // the selected tab's row moves next to the page
    emit currentChanged(index);
}

void TPageControl::setCurrentWidget(QWidget* page) {
    setCurrentIndex(indexOf(page));
}

bool TPageControl::isTabVisible(int index) const {
    return index >= 0 && index < count() && tabs_[static_cast<std::size_t>(index)].Visible;
}

void TPageControl::setTabVisible(int index, bool visible) {
    if (index < 0 || index >= count() || tabs_[static_cast<std::size_t>(index)].Visible == visible)
        return;
    tabs_[static_cast<std::size_t>(index)].Visible = visible;
    if (!visible && index == current_) {
        const int next = nextVisible(index, 1);
        if (next >= 0)
            setCurrentIndex(next);
    }
    relayout();
}

void TPageControl::setTabFont(const QFont& font) {
    tabFont_ = font;
    relayout();
}

QRect TPageControl::tabRect(int index) const {
    return isTabVisible(index) ? tabs_[static_cast<std::size_t>(index)].Rect : QRect();
}

int TPageControl::rowCount() const {
    return rows_;
}

int TPageControl::nextVisible(int index, int step) const {
    for (int i = 1; i <= count(); ++i) {
        const int candidate = ((index + step * i) % count() + count()) % count();
        if (tabs_[static_cast<std::size_t>(candidate)].Visible)
            return candidate;
    }
    return -1;
}

QSize TPageControl::tabSize(const QString& text) const {
    // As a tab bar sizes its tabs: the text with the style's room round it.
    const QFontMetrics metrics(tabFont_);
    QStyleOptionTab option;
    option.initFrom(this);
    option.fontMetrics = metrics;
    option.text = text;
    option.shape = QTabBar::RoundedNorth;
    const QSize content(metrics.horizontalAdvance(text) +
                            style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
                        metrics.height() +
                            style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, this);
}

int TPageControl::tabHeight() const {
    return tabSize(QStringLiteral("Xg")).height();
}

int TPageControl::layoutTabs(int width) {
    // Rows filled in tab order, a tab starting a new row where it does not fit. Each tab is
    // measured once: measuring asks the style, and the rows are laid out on every resize.
    std::vector<std::vector<std::size_t>> rows;
    std::vector<int> natural(tabs_.size(), 0);
    int used = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        Tab& tab = tabs_[i];
        tab.Rect = QRect();
        if (!tab.Visible)
            continue;
        const int wide = std::min(tabSize(tab.Text).width(), width);
        natural[i] = wide;
        if (rows.empty() || used + wide > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += wide;
    }
    rows_ = static_cast<int>(rows.size());
    // The selected tab's row comes last, next to the page; the rows after it go on top, in
    // turn, so the rows keep their cyclic order.
    std::size_t selectedRow = rows.empty() ? 0 : rows.size() - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (std::find(rows[r].begin(), rows[r].end(), static_cast<std::size_t>(current_)) !=
            rows[r].end())
            selectedRow = r;
    }
    const int height = tabHeight();
    for (std::size_t shown = 0; shown < rows.size(); ++shown) {
        const std::vector<std::size_t>& row = rows[(selectedRow + 1 + shown) % rows.size()];
        int rowWidth = 0;
        for (const std::size_t i : row)
            rowWidth += natural[i];
        // With several rows each row spans the whole width; one row keeps its tabs' sizes.
        const int spare = rows.size() > 1 ? width - rowWidth : 0;
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int share = spare * static_cast<int>(k + 1) / static_cast<int>(row.size()) -
                              spare * static_cast<int>(k) / static_cast<int>(row.size());
            const int wide = natural[row[k]] + share;
            tabs_[row[k]].Rect = QRect(x, static_cast<int>(shown) * height, wide, height);
            x += wide;
        }
    }
    return static_cast<int>(rows.size()) * height;
}

void TPageControl::relayout() {
    tabsHeight_ = layoutTabs(width());
    stack_->setGeometry(
        rect().adjusted(kFrameMargin, tabsHeight_ + kFrameMargin, -kFrameMargin, -kFrameMargin));
    updateGeometry();
    update();
}

QSize TPageControl::sizeHint() const {
    return stack_->sizeHint() + QSize(2 * kFrameMargin, tabsHeight_ + 2 * kFrameMargin);
}

QSize TPageControl::minimumSizeHint() const {
    return QSize(2 * kFrameMargin, tabsHeight_ + 2 * kFrameMargin) +
           stack_->minimumSizeHint().expandedTo(QSize(0, 0));
}

void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TPageControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        relayout();
}

void TPageControl::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, tabsHeight_, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarRect = QRect(0, 0, width(), tabsHeight_);
    frame.tabBarSize = frame.tabBarRect.size();
    frame.selectedTabRect = tabRect(current_); // the frame opens under the selected tab
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

    painter.setFont(tabFont_);
    // Tabs keep to their strip: a style may paint a selected tab taller than its rectangle,
    // meant for a bar that only touches the frame's top edge.
    painter.setClipRect(QRect(0, 0, width(), tabsHeight_ + kFrameMargin));
    // The selected tab last, so that it overlaps its neighbours as a raised tab does.
    std::vector<int> order;
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i) && i != current_)
            order.push_back(i);
    }
    if (isTabVisible(current_))
        order.push_back(current_);
    for (const int i : order) {
        const Tab& tab = tabs_[static_cast<std::size_t>(i)];
        QStyleOptionTab option;
        option.initFrom(this);
        option.fontMetrics = QFontMetrics(tabFont_);
        option.rect = tab.Rect;
        option.text = tab.Text;
        option.shape = QTabBar::RoundedNorth;
        const bool first = tab.Rect.left() == 0;
        const bool last = tab.Rect.right() >= width() - 1 ||
                          std::none_of(tabs_.begin(), tabs_.end(), [&tab](const Tab& other) {
                              return other.Visible && other.Rect.top() == tab.Rect.top() &&
                                     other.Rect.left() > tab.Rect.left();
                          });
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        option.state &= ~QStyle::State_HasFocus;
        if (i == current_)
            option.state |= QStyle::State_Selected;
        painter.drawControl(QStyle::CE_TabBarTab, option);
        if (i == current_ && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = tab.Rect.adjusted(4, 4, -4, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void TPageControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(at)) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    moveBy(step);
}

void TPageControl::moveBy(int step) {
    const int next = current_ >= 0 ? nextVisible(current_, step) : -1;
    if (next >= 0)
        setCurrentIndex(next);
}

} // namespace vorsetta
