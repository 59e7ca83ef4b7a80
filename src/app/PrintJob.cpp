/*
 * Prints a text list, the hint pages or a chart. Each print method hands run() a function that
 * draws on the open painter, and run() does what they share: it begins the job, calls the
 * function, ends the job and turns a failure into a message, with nullopt for success. A PDF with
 * a file name is first made in a scratch folder, and its bytes go to the target only after the job
 * ended well, so a failed drawing leaves an existing file as it was.
 */
#include "app/PrintJob.h"

#include "controls/TChart.h"
#include "hunt/HintPage.h"
#include "reports/HintsDocument.h"
#include "reports/ListPrintLayout.h"
#include "reports/SavedList.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <exception>

namespace vorsetta {

namespace {

// The list font's metrics on the printer.
class PrinterMetrics : public PrintMetrics {
public:
    explicit PrinterMetrics(const QFontMetrics& metrics) : metrics_(metrics) {}

    [[nodiscard]] int width(std::string_view text) const override {
        return metrics_.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Each line is as high as the font, whatever its text, even when empty.
    [[nodiscard]] int height(std::string_view /*text*/) const override { return metrics_.height(); }

private:
    // Held by value, so the object does not depend on the life of the metrics it was made from.
    QFontMetrics metrics_;
};

// The margin around a printed chart, as a share of the page's side.
constexpr double kChartMargin = 0.1;

} // namespace

QFont PrintJob::listFont() {
    // Courier New where it is installed, else a face made to its measures, else the desktop's
    // own fixed-pitch face.
    QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    for (const QString& candidate :
         {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
          QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier")}) {
        // The order is the preference: the first family installed wins, and the system's face set
        // above stays only when none is.
        if (QFontDatabase::hasFamily(candidate)) {
            family = candidate;
            break;
        }
    }
    QFont font(family);
    font.setPointSize(8);
    font.setFixedPitch(true);
    return font;
}

// `draw` returns false to report a failure, such as a page that could not be started. The caller's
// printer gets its own output file name back on each way out after it was changed.
std::optional<QString> PrintJob::run(QPrinter& printer,
                                     const std::function<bool(QPainter&)>& draw) {
    // An empty target means that the job goes straight to the printer. The tests below use it to
    // choose the route and the name shown in messages.
    const QString target =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // Declared before the painter, so it is destroyed after it; the folder and the PDF in it are
    // removed on every return.
    QTemporaryDir scratch;
    if (!target.isEmpty()) {
        if (!scratch.isValid())
            return QStringLiteral("Cannot print to %1: %2").arg(target, scratch.errorString());
        // This has to come before begin(), since the output file cannot be changed while a job is
        // active.
        printer.setOutputFileName(scratch.filePath(QStringLiteral("job.pdf")));
    }
    // Without the reset, the caller's printer would go on pointing into the scratch folder, which
    // is removed on return.
    const auto failure = [&](const QString& text) -> std::optional<QString> {
        if (!target.isEmpty())
            printer.setOutputFileName(target);
        return text;
    };
    QPainter painter;
    if (!painter.begin(&printer))
        return failure(QStringLiteral("The printer %1 could not start the job.")
                           .arg(target.isEmpty() ? printer.printerName() : target));
    const bool drawn = draw(painter);
    // Ended also when drawing failed: what was printed so far goes out.
    const bool ended = painter.end();
    // Three separate signs of failure: the drawing gave up, the painter could not finish, or the
    // printer is in its error state although both went well.
    if (!drawn || !ended || printer.printerState() == QPrinter::Error)
        return failure(QStringLiteral("The printer %1 reported an error; the job was ended.")
                           .arg(target.isEmpty() ? printer.printerName() : target));
    if (target.isEmpty())
        return std::nullopt;
    printer.setOutputFileName(target);
    // The PDF is complete only once painter.end() has run, so it cannot be read any earlier.
    QFile made(scratch.filePath(QStringLiteral("job.pdf")));
    if (!made.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot print to %1: %2").arg(target, made.errorString());
    // An exception from the write becomes a message here, so callers have one way of learning
    // about failures.
    try {
        const QByteArray bytes = made.readAll();
        SavedList::write(
            target.toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

std::optional<QString> PrintJob::printLines(QPrinter& printer,
                                            const std::vector<std::string>& lines) {
    return run(printer, [&](QPainter& painter) {
        painter.setFont(listFont());
        // Taken from the painter after its font is set, so the widths are in the printer's own
        // units, like the page size passed to the layout. Screen metrics would break the lines in
        // the wrong places.
        const QFontMetrics metrics = painter.fontMetrics();
        const std::vector<PrintedPage> pages =
            layOutPrintedList(lines, PrinterMetrics(metrics), printer.width(), printer.height());
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // begin() has already opened the first page, so a new one is asked for only before the
            // second and later pages; otherwise the job would start with a blank sheet.
            if (page > 0 && !printer.newPage())
                return false;
            // Y is the top of the line but drawText takes the baseline, so the ascent is added:
            // with Y 100 and an ascent of 12 the text is drawn at 112.
            for (const PrintedLine& line : pages[page])
                painter.drawText(QPoint(0, line.Y + metrics.ascent()),
                                 QString::fromUtf8(line.Text));
        }
        return true;
    });
}

std::optional<QString> PrintJob::printHints(QPrinter& printer, const std::vector<HintPage>& pages,
                                            const QFont& explanation, const QFont& table) {
    // Set before run() begins the job, as the name is passed on at that point.
    printer.setDocName(QStringLiteral("Q.V.R. List"));
    return run(printer, [&](QPainter& painter) {
        QTextDocument document;
        document.setDocumentMargin(0);
        // Makes the layout measure fonts at the printer's resolution. At screen resolution the
        // text would come out far too small on the page.
        document.documentLayout()->setPaintDevice(&printer);
        QTextCursor cursor(&document);
        bool first = true;
        for (const HintsDocument::Paragraph& paragraph : HintsDocument::paragraphs(pages)) {
            QTextCharFormat format;
            format.setFont(paragraph.Table ? table : explanation);
            QTextBlockFormat block;
            // The tables keep their columns: no line of them is wrapped.
            block.setNonBreakableLines(paragraph.Table);
            // The document starts with an empty block, which takes the first paragraph.
            if (first) {
                cursor.setBlockFormat(block);
                cursor.setBlockCharFormat(format);
            } else {
                cursor.insertBlock(block, format);
            }
            first = false;
            cursor.insertText(QString::fromUtf8(paragraph.Text), format);
        }
        // In the printer's units, matching the paint device set above. pageCount() depends on this
        // size, so it is set before the loop.
        const QSizeF page(printer.width(), printer.height());
        document.setPageSize(page);
        for (int index = 0; index < document.pageCount(); ++index) {
            if (index > 0 && !printer.newPage())
                return false;
            painter.save();
            // The document is one tall column, cut into pages. With a page height of 1000, index 2
            // moves the origin up by 2000 and draws the strip from 2000 to 3000. Saving and
            // restoring keeps the shifts from adding up.
            painter.translate(0, -index * page.height());
            document.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
            painter.restore();
        }
        return true;
    });
}

std::optional<QString> PrintJob::printChart(QPrinter& printer, const TChart& chart) {
    return run(printer, [&](QPainter& painter) {
        // The margin is taken off both sides: a width of 5000 leaves 500 at the left and right and
        // 4000 for the chart.
        const int marginX = static_cast<int>(printer.width() * kChartMargin);
        const int marginY = static_cast<int>(printer.height() * kChartMargin);
        chart.drawScaled(painter, QRect(marginX, marginY, printer.width() - 2 * marginX,
                                        printer.height() - 2 * marginY));
        // The drawing reports nothing itself, so a failure shows only in the checks run() makes
        // after it.
        return true;
    });
}

} // namespace vorsetta
