// Save List and Print: the active page's list as text in a file or on the printer, the hints
// as rich text or a printed document, the chart on a page of its own.
#include "app/TfrmQuilmar.h"

#include "app/ChartsPage.h"
#include "app/PrintJob.h"
#include "app/Prompter.h"
#include "app/SaveDialog.h"
#include "app/WaitCursor.h"
#include "controls/TChart.h"
#include "hunt/HintPage.h"
#include "reports/HintsDocument.h"
#include "reports/SavedList.h"
#include "views/GroupListView.h"
#include "views/HintsView.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextEdit>

#include <exception>

namespace vorsetta {

namespace {

// The lines of a text control as it shows them; none for an empty one.
std::vector<std::string> linesOf(const QTextEdit& edit) {
    std::vector<std::string> lines;
    const QString text = edit.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

// The face a text box really shows; the table's is the fixed-pitch list font, whatever its
// pitch flag says.
RtfFont rtfFont(const QFont& font, bool table) {
    const QFontInfo shown(font);
    return {shown.family().toStdString(), shown.pointSize(), table};
}

} // namespace

void TfrmQuilmar::buildReports() {
    SaveDialog1_ = std::make_unique<SaveDialog>(prompter_);
    PrintDialog1_ = std::make_unique<QPrinter>();
    // Where no printer is set up, the print dialog offers a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        PrintDialog1_->setOutputFormat(QPrinter::PdfFormat);
        PrintDialog1_->setOutputFileName(QDir::home().filePath(QStringLiteral("Vorsetta.pdf")));
    }
}

const GroupList* TfrmQuilmar::shownGroupList(PageTag tag) const {
    // The presentation the page shows, which the hunt chose: the option may have changed
    // since, and the other presentation holds no rows of this hunt.
    const Page* page = pageOf(tag);
    if (page == nullptr || page->Group == nullptr || !page->Group->isVisibleTo(page->Widget))
        return nullptr;
    return workspace_.groupList(tag);
}

HintPage TfrmQuilmar::shownHintPage() const {
    HintPage page;
    page.Explanation = linesOf(hintsView_->explanation());
    page.Table = linesOf(hintsView_->table());
    return page;
}

void TfrmQuilmar::mnuSaveListClick() {
    const PageTag tag = activePage();
    if (tag == PageTag::Charts)
        return;
    if (tag == PageTag::Hints) {
        saveAsText([this] {
            return HintsDocument::rtf({shownHintPage()},
                                      rtfFont(hintsView_->explanation().font(), false),
                                      rtfFont(hintsView_->table().font(), true));
        });
    } else if (const GroupList* lines = shownGroupList(tag)) {
        LstSaveList(*lines);
    } else {
        LsvSaveList(*workspace_.reportList(tag));
    }
}

void TfrmQuilmar::LsvSaveList(const ReportList& list) {
    saveAsText([&] { return SavedList::text(list, locale_); });
}

void TfrmQuilmar::LstSaveList(const GroupList& list) {
    saveAsText([&] { return SavedList::text(list, locale_); });
}

void TfrmQuilmar::saveAsText(const std::function<std::string()>& text) {
    const std::optional<QString> path =
        SaveDialog1_->execute(QStringLiteral("txt"), SaveDialog::kTextFiles);
    if (!path)
        return;
    const WaitCursor wait;
    try {
        SavedList::write(path->toStdString(), text());
    } catch (const std::exception& error) {
        prompter_.error(QString::fromUtf8(error.what()));
    }
}

void TfrmQuilmar::btnPrintClick() {
    const PageTag tag = activePage();
    // Nothing to print before a chart has been shown.
    if (tag == PageTag::Charts && charts_->currentChart() == nullptr)
        return;
    if (!prompter_.askPrinter(*PrintDialog1_))
        return;
    if (tag == PageTag::Charts) {
        PrintDialog1_->setDocName(QString::fromUtf8(pageCaption(tag)));
        reportPrintError(PrintJob::printChart(*PrintDialog1_, *charts_->currentChart()));
    } else if (tag == PageTag::Hints) {
        reportPrintError(PrintJob::printHints(*PrintDialog1_, {shownHintPage()},
                                              hintsView_->explanation().font(),
                                              hintsView_->table().font()));
    } else if (const GroupList* lines = shownGroupList(tag)) {
        LstPrintList(*lines);
    } else {
        LsvPrintList(*workspace_.reportList(tag));
    }
}

void TfrmQuilmar::LsvPrintList(const ReportList& list) {
    printLines(SavedList::printedLines(list, locale_));
}

void TfrmQuilmar::LstPrintList(const GroupList& list) {
    printLines(SavedList::printedLines(list, locale_));
}

void TfrmQuilmar::printLines(const std::vector<std::string>& lines) {
    const WaitCursor wait;
    // The job is named after the page, where a print queue shows it.
    PrintDialog1_->setDocName(QString::fromUtf8(pageCaption(activePage())));
    reportPrintError(PrintJob::printLines(*PrintDialog1_, lines));
}

void TfrmQuilmar::reportPrintError(const std::optional<QString>& error) {
    if (error)
        prompter_.error(*error);
}

} // namespace vorsetta
