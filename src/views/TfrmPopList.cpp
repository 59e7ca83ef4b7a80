#include "views/TfrmPopList.h"

#include "views/DesignFont.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace vorsetta {

namespace {

// Keeps the span [start, start + length) inside [low, high) as the pop-up's rules say:
// flush to the far edge when it reaches past 5 pixels short of it, then at least 5 pixels
// inside the near edge, then cut to end 5 pixels short of the far edge.
void keepInside(int& start, int& length, int low, int high) {
    if (start + length + 5 > high)
        start = high - length;
    if (start < low + 5)
        start = low + 5;
    if (start + length + 5 > high)
        length = high - start - 5;
}

// The panel's bevels, one pixel each on every side.
constexpr int kPanelBevels = 4;
// The memo shows a line only when a pixel is left below it.
constexpr int kMemoSpare = 1;

} // namespace

int popListLineHeight(const QFont& font) {
    // Whole pixels, rounded up: lines of 12.8 pixels must fit in the height of 13 each.
    return static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
}

QRect placePopList(QPoint cursor, QSize size, const QRect& screen) {
    int left = cursor.x();
    int top = cursor.y() - size.height() - 3;
    int width = size.width();
    int height = size.height();
    keepInside(top, height, screen.top(), screen.top() + screen.height());
    keepInside(left, width, screen.left(), screen.left() + screen.width());
    return {left, top, width, height};
}

TfrmPopList::TfrmPopList(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmPopList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the size its lines give it, however small.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    pnlPopList_ = new QFrame(this);
    pnlPopList_->setObjectName(QStringLiteral("pnlPopList"));
    // A lowered outer and a raised inner bevel.
    pnlPopList_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pnlPopList_->setLineWidth(1);
    pnlPopList_->setMidLineWidth(0);
    layout->addWidget(pnlPopList_);
    auto* inner = new QVBoxLayout(pnlPopList_);
    inner->setContentsMargins(0, 0, 0, 0);

    memPopList_ = new QPlainTextEdit(pnlPopList_);
    memPopList_->setObjectName(QStringLiteral("memPopList"));
    memPopList_->setReadOnly(true);
    memPopList_->setFrameShape(QFrame::NoFrame);
    memPopList_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memPopList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memPopList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lines fill the memo from its very edge, so that the window's height fits them.
    memPopList_->document()->setDocumentMargin(0);
    QPalette colours = memPopList_->palette();
    colours.setColor(QPalette::Base, QColor(255, 255, 128));
    colours.setColor(QPalette::Text, Qt::black);
    memPopList_->setPalette(colours);
    memPopList_->setFont(
        designFont(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 11));
    memPopList_->viewport()->installEventFilter(this);
    memPopList_->installEventFilter(this);
    memPopList_->setMinimumSize(0, 0);
    inner->addWidget(memPopList_);
    setFocusProxy(memPopList_);
    // It starts as narrow as can be and widens to the widest list it has shown.
    resize(0, 5);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    memPopListClick();
            });
}

void TfrmPopList::popUp(const QStringList& paths, QPoint cursor) {
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    popUp(paths, cursor, screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480));
}

void TfrmPopList::popUp(const QStringList& paths, QPoint cursor, const QRect& screen) {
    const QFontMetrics metrics(memPopList_->font());
    int width = this->width();
    QStringList lines{QString::fromLatin1(kHeading)};
    for (const QString& path : paths) {
        lines.push_back(QStringLiteral("  ") + path);
        width = std::max(width, metrics.horizontalAdvance(lines.back()) + 20);
    }
    memPopList_->setPlainText(lines.join(QLatin1Char('\n')));
    memPopList_->moveCursor(QTextCursor::Start);
    const int height = popListLineHeight(memPopList_->font()) * static_cast<int>(lines.size()) +
                       kPanelBevels + kMemoSpare;
    setGeometry(placePopList(cursor, QSize(width, height), screen));
    show();
    raise();
    activateWindow();
    memPopList_->setFocus(Qt::PopupFocusReason);
}

void TfrmPopList::memPopListClick() {
    hide();
}

void TfrmPopList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        memPopListClick();
}

bool TfrmPopList::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == memPopList_->viewport() && event->type() == QEvent::MouseButtonRelease) ||
        (watched == memPopList_ && event->type() == QEvent::FocusOut))
        memPopListClick();
    return QWidget::eventFilter(watched, event);
}

} // namespace vorsetta
