/*
 * Stacks a read-only explanation over a read-only table in a splitter, with a row of tabs below,
 * and fills both texts from a HintPage. The constructor adds the tabs but connects no signal: the
 * user of the view reaches them through tabs() and calls showPage for the chosen hint.
 */
#include "views/HintsView.h"

#include "controls/TTabSet.h"
#include "hunt/HintPage.h"

#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vorsetta {

namespace {

constexpr int kExplanationHeight = 101;

// An empty vector gives an empty text, and no newline follows the last line: the lines "a" and "b"
// become two paragraphs, without an empty third.
QString joinedLines(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        texts.push_back(QString::fromUtf8(line));
    return texts.join(QLatin1Char('\n'));
}

} // namespace

HintsView::HintsView(QWidget* parent) : QWidget(parent) {
    redHints_ = new QTextEdit(this);
    redHints_->setObjectName(QStringLiteral("redHints"));
    redHints_->setReadOnly(true);
    redHints_->setAcceptRichText(false);
    redHints_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    lstHints_ = new QTextEdit(this);
    lstHints_->setObjectName(QStringLiteral("lstHints"));
    lstHints_->setReadOnly(true);
    lstHints_->setAcceptRichText(false);
    // A wrapped row would break the table's columns, so long rows scroll sideways instead.
    lstHints_->setLineWrapMode(QTextEdit::NoWrap);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splHints"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(redHints_);
    splitter_->addWidget(lstHints_);
    // With stretch 0 against 1, the explanation keeps its height when the window grows and the
    // table takes the rest.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kExplanationHeight, 1000});

    tbsHints_ = new TTabSet(this);
    tbsHints_->setObjectName(QStringLiteral("tbsHints"));
    for (int tab = 0; tab < HintPage::kTabCount; ++tab)
        tbsHints_->addTab(QString::fromUtf8(HintPage::caption(tab)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter_, 1);
    layout->addWidget(tbsHints_);
}

void HintsView::showPage(const HintPage& page) {
    redHints_->setPlainText(joinedLines(page.Explanation));
    // The table is filled out of sight and shown once, however long it is.
    lstHints_->hide();
    // Updates must be switched on again below, or the table would stay unpainted.
    lstHints_->setUpdatesEnabled(false);
    lstHints_->setPlainText(joinedLines(page.Table));
    lstHints_->setUpdatesEnabled(true);
    lstHints_->show();
}

void HintsView::setFonts(const QFont& table, const QFont& explanation, const QFont& tabs) {
    lstHints_->setFont(table);
    redHints_->setFont(explanation);
    tbsHints_->setFont(tabs);
}

} // namespace vorsetta
