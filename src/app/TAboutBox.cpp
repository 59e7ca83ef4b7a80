/*
 * Builds a frameless box with an icon and the OK button on the left and, on white, a painted band
 * over a read-only text on the right. The constructor lays out the widgets, then FormCreate fills
 * in the text and fitText sizes the box to it, which needs that text in place. A double click
 * reaches eventFilter first: selectWordAt selects the word under the mouse, memAboutDblClick reads
 * it back from the text cursor, addressOf turns it into a URL or refuses it, and opener_ gets only
 * a valid one. Help is requested by signal, and showing the box centres it.
 */
#include "app/TAboutBox.h"

#include "app/StoredFonts.h"
#include "platform/SystemVersion.h"
#include "views/ImageList.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorsetta {

namespace {

constexpr int kLeftPanelWidth = 90;
constexpr QSize kIconSize{32, 32};
constexpr QSize kBannerSize{320, 34};
constexpr int kHelpContext = 130;
constexpr int kMaxTextWidth = 640;

const char* const kVersion = "Version 2.53 build 79, 10.12.2000";

// Lines 1 to 8, between the version and the system.
constexpr const char* kNotice[] = {
    "",
    "Vorsetta shows where the space on your disks goes",
    "and helps you win it back.",
    "",
    "Copyright (C) 2000 Brennick",
    "Nothing is deleted for good: deleted files go to the trash.",
    "",
    "Thank you for using Vorsetta!",
};

// The picture of the white band: the maker's name and the program's on a band that fades
// from the caption's aqua into the white.
QPixmap banner() {
    QPixmap picture(kBannerSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient fade(0, 0, kBannerSize.width(), 0);
    fade.setColorAt(0, QColor(0, 255, 255));
    fade.setColorAt(1, Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), kBannerSize), fade);
    QFont font = painter.font();
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QRect(QPoint(6, 0), kBannerSize), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Brennick Vorsetta"));
    return picture;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral(" Vorsetta"));
    setModal(false);
    const QFont font = toQFont({"Comic Sans MS", 10}, false);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("pnlLeft"));
    left->setFixedWidth(kLeftPanelWidth);
    auto* leftLayout = new QVBoxLayout(left);
    auto* icon = new QLabel(left);
    icon->setObjectName(QStringLiteral("imgProgram"));
    icon->setPixmap(ImageList::tools()[0].pixmap(kIconSize));
    icon->setFixedSize(kIconSize);
    auto* btnOK = new QPushButton(QStringLiteral("&OK"), left);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFont(font);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TAboutBox::btnOKClick);
    leftLayout->addWidget(icon, 0, Qt::AlignHCenter);
    leftLayout->addStretch();
    leftLayout->addWidget(btnOK);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("pnlRight"));
    // A child widget paints no background of its own unless told to, so the white Window colour
    // set below would not show without this.
    right->setAutoFillBackground(true);
    QPalette white = right->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    right->setPalette(white);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* band = new QLabel(right);
    band->setObjectName(QStringLiteral("imgBanner"));
    band->setPixmap(banner());
    band->setFixedSize(kBannerSize);
    memAbout_ = new QTextEdit(right);
    memAbout_->setObjectName(QStringLiteral("memAbout"));
    memAbout_->setReadOnly(true);
    memAbout_->setFrameShape(QFrame::NoFrame);
    memAbout_->setPalette(white);
    memAbout_->setFont(font);
    // Without wrapping, the document is as wide as its longest line, which fitText relies on.
    memAbout_->setLineWrapMode(QTextEdit::NoWrap);
    memAbout_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memAbout_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A text edit gets its mouse events through its viewport, so the filter watches that and not
    // memAbout_ itself.
    memAbout_->viewport()->installEventFilter(this);
    rightLayout->addWidget(band);
    rightLayout->addWidget(memAbout_, 1);

    // Without a title bar the box needs an edge of its own to stand out from what lies
    // behind it.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setLineWidth(2);
    auto* inside = new QHBoxLayout(edge);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->setSpacing(0);
    inside->addWidget(left);
    inside->addWidget(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edge);

    FormCreate();
    fitText();

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(kHelpContext); });
}

void TAboutBox::FormCreate() {
    QStringList lines{QString::fromLatin1(kVersion)};
    for (const char* line : kNotice)
        lines.push_back(QString::fromLatin1(line));
    const std::optional<SystemVersion> system = SystemVersion::read();
    // When no system is read, the version line is repeated here, so the text still has ten lines
    // and index 9 exists.
    lines.push_back(system ? QString::fromStdString(system->line()) : lines.front());
    memAbout_->setPlainText(lines.join(QLatin1Char('\n')));
    // Every line centred.
    QTextCursor all(memAbout_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

// A text width of 400.2 becomes 401 + 4 = 405; 250 gives 254 and is raised to the band's 320, and
// 700 gives 704 and is cut to 640.
void TAboutBox::fitText() {
    // As wide as the longest line (at least as the band, at most what a screen takes), and
    // as high as the lines: the whole text is in sight, without scroll bars.
    const QSizeF text = memAbout_->document()->size();
    // A little room over the lines, for the cursor's width and rounding.
    const int width = std::clamp(static_cast<int>(std::ceil(text.width())) + 4, kBannerSize.width(),
                                 kMaxTextWidth);
    memAbout_->setFixedSize(width, static_cast<int>(std::ceil(text.height())));
    adjustSize();
    setFixedSize(sizeHint());
}

QStringList TAboutBox::lines() const {
    return memAbout_->toPlainText().split(QLatin1Char('\n'));
}

QUrl TAboutBox::addressOf(const QString& word) {
    // Strict parsing makes a malformed word invalid, where the tolerant mode would try to mend it.
    const QUrl url(word, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    if (url.isValid() && scheme == u"mailto" && !url.path().isEmpty())
        return url;
    if (!url.isValid() || !scheme.isEmpty())
        return {};
    if (word.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) && word.size() > 4)
        return QUrl(QStringLiteral("http://") + word, QUrl::StrictMode);
    // Exactly one @ with something on both sides: a@b has it at 1, above 0 and below 2, and
    // passes; @b, a@ and a@b@c do not.
    const qsizetype at = word.indexOf(QLatin1Char('@'));
    if (at > 0 && at < word.size() - 1 && word.indexOf(QLatin1Char('@'), at + 1) < 0)
        return QUrl(QStringLiteral("mailto:") + word, QUrl::StrictMode);
    return {};
}

// Works on the text's current selection, so the word has to be selected first; an empty selection
// gives an invalid URL and opens nothing.
void TAboutBox::memAboutDblClick() {
    const QUrl address = addressOf(memAbout_->textCursor().selectedText());
    if (address.isValid())
        static_cast<void>(opener_(address));
}

void TAboutBox::btnOKClick() {
    close();
}

void TAboutBox::selectWordAt(const QPoint& position) {
    QTextCursor cursor = memAbout_->cursorForPosition(position);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const auto isBlank = [](QChar ch) { return ch == u' ' || ch == u'\t'; };
    // In "go to it" a click at position 4 walks start back to 3 and end on to 5, which selects
    // "to". With blanks on both sides start and end stay equal, and the selection is empty.
    qsizetype start = cursor.positionInBlock();
    qsizetype end = start;
    while (start > 0 && !isBlank(text[start - 1]))
        --start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    // start and end count within the block, while the cursor counts over the whole document, so
    // the block's position is added. The first call drops the anchor, the second stretches the
    // selection from it.
    cursor.setPosition(block.position() + static_cast<int>(start));
    cursor.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    memAbout_->setTextCursor(cursor);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memAbout_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            selectWordAt(mouse->position().toPoint());
            memAboutDblClick();
            // The event is used up here, so the text edit does not go on to select a word by its
            // own rules, which break at punctuation and would cut an address apart.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs at each show, so the box is centred on whatever screen it is on then; the available area
// leaves out taskbars and the like.
void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace vorsetta
