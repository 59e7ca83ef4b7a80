// Save List and Print as the window runs them: every page's list saved in the format the
// core writes, the hints as rich text, the lists, the hints and a chart printed to PDF files
// that real readers read back, the overwrite question, write errors and Cancel.
#include "HuntScript.h"
#include "WindowFixture.h"
#include "app/MainCommands.h"
#include "app/PrintJob.h"
#include "app/SaveDialog.h"
#include "controls/TPageControl.h"
#include "controls/TTabSet.h"
#include "reports/SavedList.h"
#include "support/RunProcess.h"
#include "views/HintsView.h"

#include <QAction>
#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vorsetta;
using vorsetta::test::ScriptedPrompter;
using vorsetta::test::WindowFixture;

namespace {

// Every page of a list, in tab order.
constexpr PageTag kListPages[] = {PageTag::Files,    PageTag::Duplicates, PageTag::SameName,
                                  PageTag::ZeroSize, PageTag::Temporary,  PageTag::BrokenLinks,
                                  PageTag::Oldest,   PageTag::Greatest};

// A drive with something for every phase, and a folder whose path is longer than a line of
// a printed page.
std::string makeDrive(test::TempDir& temp) {
    const std::string drive = temp.dir("drive");
    temp.file("drive/~draft.txt", 10);
    temp.file("drive/old.BAK", 20);
    temp.file("drive/empty");
    temp.file("drive/a/readme.txt", 40);
    temp.file("drive/b/README.TXT", 50);
    temp.file("drive/a/big", 600000, 'a');
    temp.file("drive/b/big.copy", 600000, 'a');
    temp.file("drive/" + std::string(60, 'l') + "/" + std::string(60, 'o') + "/" +
                  std::string(60, 'n') + "/long.txt",
              5);
    temp.file("drive/c/note", 5000, 'n');
    temp.file("drive/d/note", 5000, 'n');
    temp.dir("drive/Desktop");
    if (::symlink((drive + "/nothing").c_str(), (drive + "/Desktop/gone").c_str()) != 0)
        throw std::runtime_error("symlink");
    return drive;
}

std::string contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

void show(TfrmQuilmar& window, PageTag tag) {
    window.pages().setCurrentWidget(window.pageWidget(tag));
}

// Saves the active page's list as `path` through the List button; `more` answers the
// questions that follow the dialog.
void saveList(WindowFixture& run, const QString& path,
              std::initializer_list<ScriptedPrompter::Answer> more = {}) {
    run.prompter().script(path.isEmpty() ? std::optional<QString>() : std::optional(path));
    for (const ScriptedPrompter::Answer& answer : more)
        run.prompter().script(answer);
    run.window().commands().button(Command::List)->trigger();
}

// Prints the active page to the PDF file `path` through the Print button.
void printToPdf(WindowFixture& run, const QString& path) {
    run.prompter().script(ScriptedPrompter::PrinterScript([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }));
    run.window().commands().button(Command::Print)->trigger();
}

// What `tool` prints for `arguments`; empty when it fails.
QString readBack(const std::string& tool, const std::vector<std::string>& arguments) {
    const test::ProcessResult result = test::runProcess(test::findTool(tool), arguments);
    return result.ExitCode == 0 ? QString::fromStdString(result.Out) : QString();
}

// Lines with runs of blanks shown as one and none at either end, as unrtf shows them.
QStringList squeezed(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.simplified());
    return lines;
}

// The window after a scan and a hunt of every phase over makeDrive's drive.
struct HuntedDrive {
    HuntedDrive() { test::scanAndHunt(Run, Drive, PhaseFlags{}); }

    test::TempDir Temp;
    std::string Drive = makeDrive(Temp);
    WindowFixture Run{{Drive}};
};

// A file system of 64 KB mounted on `folder` for as long as this lives, where the test may.
struct Mount {
    Mount(const std::string& folder, unsigned long flags)
        : Folder(folder), Done(::mount("tmpfs", folder.c_str(), "tmpfs", flags, "size=64k") == 0) {}
    ~Mount() {
        if (Done)
            ::umount2(Folder.c_str(), MNT_DETACH);
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    std::string Folder;
    bool Done;
};

} // namespace

class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageSavesTheCoreLinesOfItsPresentation();
    void theDialogKeepsTheNameAsksBeforeReplacingAndCancelChangesNothing();
    void aFileThatCannotBeWrittenIsReportedAndTheOldOneStays();
    void theHintsAreSavedAsRichTextInTheirFonts();
    void aPrintedListReadsBackAsTheSavedLinesOnThreePages();
    void theHintsAndTheChartArePrinted();
};

void ReportsTest::everyPageSavesTheCoreLinesOfItsPresentation() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    const UserLocale locale = WindowFixture::fixedLocale();
    for (const bool oldStyle : {false, true}) {
        run.workspace().Options.OldStyleList = oldStyle;
        test::scanAndHunt(run, drive, PhaseFlags{});
        for (const PageTag tag : kListPages) {
            show(window, tag);
            QVERIFY(window.commands().button(Command::List)->isEnabled());
            QVERIFY(window.commands().menuItem(Command::List)->isEnabled());
            const QString path = QString::fromStdString(
                temp / (std::string(pageCaption(tag)) + (oldStyle ? " (old style).txt" : ".txt")));
            saveList(run, path);
            const bool group = oldStyle && (tag == PageTag::Duplicates || tag == PageTag::SameName);
            const std::string expected =
                group ? SavedList::text(*run.workspace().groupList(tag), locale)
                      : SavedList::text(*run.workspace().reportList(tag), locale);
            QVERIFY2(contentOf(path) == expected, pageCaption(tag).data());
            // Printed, the same list in the same order, as pdftotext reads it back: compared
            // without blanks, since it spaces the columns its own way and a long path goes on
            // over several lines.
            if (test::findTool("pdftotext").empty())
                continue;
            const QString pdf = path.chopped(4) + QStringLiteral(".pdf");
            printToPdf(run, pdf);
            const QString printed = readBack("pdftotext", {"-layout", pdf.toStdString(), "-"});
            const std::vector<std::string> lines =
                group ? SavedList::printedLines(*run.workspace().groupList(tag), locale)
                      : SavedList::printedLines(*run.workspace().reportList(tag), locale);
            QString wanted;
            for (const std::string& line : lines)
                wanted += QString::fromStdString(line);
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            QCOMPARE(QString(printed).remove(blanks), wanted.remove(blanks));
            // Something was listed, so that the comparison means something.
            QVERIFY2(std::count(expected.begin(), expected.end(), '\n') > 1,
                     pageCaption(tag).data());
        }
    }
    QVERIFY(run.prompter().texts(QStringLiteral("error")).isEmpty());
    // On the Charts page there is no list to save.
    show(window, PageTag::Charts);
    QVERIFY(!window.commands().button(Command::List)->isEnabled());
    QVERIFY(!window.commands().menuItem(Command::List)->isEnabled());
    QVERIFY(window.commands().button(Command::Print)->isEnabled());
    QCOMPARE(run.prompter().unanswered(), 0);
}

void ReportsTest::theDialogKeepsTheNameAsksBeforeReplacingAndCancelChangesNothing() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    ScriptedPrompter& prompter = run.prompter();
    const QString filter =
        QStringLiteral("Text Files (*.txt);;Bitmap (*.bmp);;Metafile (*.wmf);;All (*)");

    // A name typed without an extension gets ".txt"; the next dialog starts from it.
    const QString typed = QString::fromStdString(temp / "files");
    saveList(run, typed);
    QVERIFY(contentOf(typed + ".txt").starts_with("     Size  Creation"));
    QCOMPARE(window.saveDialog().FileName(), typed + ".txt");
    QCOMPARE(prompter.texts(QStringLiteral("file")).back(),
             QStringLiteral(" |  | ") + filter + QStringLiteral(" | Text Files (*.txt)"));

    // The file is there: No goes back to the dialog, which the user then cancels.
    const std::string before = contentOf(typed + ".txt");
    QVERIFY(::truncate((typed + ".txt").toLocal8Bit().constData(), 3) == 0);
    prompter.clear();
    saveList(run, typed + ".txt", {false, std::optional<QString>()});
    QCOMPARE(prompter.texts(QStringLiteral("yesno")),
             QStringList{QStringLiteral("files.txt already exists.\nDo you want to replace it?")});
    QCOMPARE(prompter.texts(QStringLiteral("file")).size(), 2);
    QCOMPARE(prompter.texts(QStringLiteral("file")).back(),
             QStringLiteral(" | ") + typed + QStringLiteral(".txt | ") + filter +
                 QStringLiteral(" | Text Files (*.txt)"));
    QCOMPARE(contentOf(typed + ".txt"), before.substr(0, 3));
    // Yes replaces it.
    saveList(run, typed + ".txt", {true});
    QCOMPARE(contentOf(typed + ".txt"), before);

    // Cancelling either dialog writes nothing and prints nothing, on every page.
    for (const PageTag tag : {PageTag::Files, PageTag::Charts, PageTag::Hints}) {
        show(window, tag);
        prompter.clear();
        if (tag != PageTag::Charts) {
            saveList(run, QString());
            QCOMPARE(prompter.texts(QStringLiteral("file")).size(), 1);
        }
        prompter.script(false);
        window.commands().button(Command::Print)->trigger();
        QCOMPARE(prompter.texts(QStringLiteral("printer")).size(), 1);
        QVERIFY(prompter.texts(QStringLiteral("error")).isEmpty());
    }
    QCOMPARE(QDir(QString::fromStdString(temp.path())).entryList(QDir::Files),
             QStringList{QStringLiteral("files.txt")});
    QCOMPARE(prompter.unanswered(), 0);
}

void ReportsTest::aFileThatCannotBeWrittenIsReportedAndTheOldOneStays() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    run.window().btnScanClick();
    ScriptedPrompter& prompter = run.prompter();
    struct Case {
        std::string path;
        QString reason;
    };
    std::vector<Case> cases = {
        {"/dev/full", QString()}, // a device is never written to
        {temp.dir("folder.txt"), QString()},
        {temp / "missing/list.txt", QStringLiteral("No such file or directory")},
    };
    // A read-only and a full file system, where this test may mount them.
    const std::string readOnly = temp.dir("ro");
    const std::string full = temp.dir("full");
    const Mount readOnlyMount(readOnly, MS_RDONLY);
    const Mount fullMount(full, 0);
    const bool mounted = readOnlyMount.Done && fullMount.Done;
    if (mounted) {
        temp.text("full/list.txt", "the old list\r\n");
        temp.file("full/filler", 64 * 1024 - 4096, 'f');
        cases.push_back({readOnly + "/list.txt", QStringLiteral("Read-only file system")});
        cases.push_back({full + "/list.txt", QStringLiteral("No space left on device")});
    } else if (::geteuid() != 0 && ::chmod(readOnly.c_str(), 0555) == 0) {
        // Without the right to mount, a folder the user may not write to.
        cases.push_back({readOnly + "/list.txt", QStringLiteral("Permission denied")});
    }
    for (const Case& c : cases) {
        prompter.clear();
        const bool there = ::access(c.path.c_str(), F_OK) == 0;
        saveList(run, QString::fromStdString(c.path),
                 there ? std::initializer_list<ScriptedPrompter::Answer>{true}
                       : std::initializer_list<ScriptedPrompter::Answer>{});
        const QStringList errors = prompter.texts(QStringLiteral("error"));
        QVERIFY2(errors.size() == 1, c.path.c_str());
        QVERIFY2(errors[0].contains(QString::fromStdString(c.path)), qPrintable(errors[0]));
        QVERIFY2(errors[0].contains(c.reason), qPrintable(errors[0]));
        // The printer puts its PDF file in place the same way.
        prompter.clear();
        printToPdf(run, QString::fromStdString(c.path));
        QCOMPARE(prompter.texts(QStringLiteral("error")).size(), 1);
    }
    if (mounted) {
        QCOMPARE(contentOf(QString::fromStdString(full + "/list.txt")),
                 std::string("the old list\r\n"));
    } else {
        qWarning("no tmpfs could be mounted: a full file system is not tried");
    }
}

void ReportsTest::theHintsAreSavedAsRichTextInTheirFonts() {
    if (test::findTool("unrtf").empty())
        QSKIP("unrtf is not installed");
    HuntedDrive hunted;
    test::TempDir& temp = hunted.Temp;
    WindowFixture& run = hunted.Run;
    TfrmQuilmar& window = run.window();
    show(window, PageTag::Hints);
    // The duplicated folders: a table of paths.
    window.hints().tabs().setTabIndex(1);
    const QString path = QString::fromStdString(temp / "hints");
    saveList(run, path);
    const QString text = readBack("unrtf", {"--text", (path + ".txt").toStdString()});
    const QString shown = window.hints().explanation().toPlainText() + QStringLiteral("\n\n") +
                          window.hints().table().toPlainText() + QStringLiteral("\n");
    QVERIFY(window.hints().table().toPlainText().contains(QString::fromStdString(hunted.Drive)));
    QCOMPARE(squeezed(text.section(QStringLiteral("-----------------\n"), 1)), squeezed(shown));
    const std::string rtf = contentOf(path + ".txt");
    const QFontInfo table(window.hints().table().font());
    QVERIFY(rtf.find("\\fmodern\\fprq1\\fcharset0 " + table.family().toStdString() + ";") !=
            std::string::npos);
}

void ReportsTest::aPrintedListReadsBackAsTheSavedLinesOnThreePages() {
    if (test::findTool("pdftotext").empty())
        QSKIP("poppler-utils is not installed");
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    // The lines a page holds: after each, two more must fit below it.
    QPrinter& printer = window.printer();
    // Where no printer is set up, the dialog starts on a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QVERIFY(printer.outputFileName().endsWith(QStringLiteral("/Vorsetta.pdf")));
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int lineHeight = QFontMetrics(PrintJob::listFont(), &printer).height() + 2;
    int perPage = 0;
    for (int y = 0; perPage == 0 || printer.height() - y >= 2 * lineHeight; y += lineHeight)
        ++perPage;
    // Two full pages and a few lines on the third, the header and a long path included.
    const int count = 2 * perPage + 5;
    for (int i = 0; i < count - 3; ++i)
        temp.file("drive/file" + std::to_string(1000 + i), static_cast<std::uint64_t>(i));
    const std::string longName(200, 'w');
    temp.file("drive/" + longName, 7);
    window.btnScanClick();
    ReportList& files = *run.workspace().reportList(PageTag::Files);
    QCOMPARE(files.size(), static_cast<std::size_t>(count - 2));
    const QString pdf = QString::fromStdString(temp / "files.pdf");
    printToPdf(run, pdf);
    QVERIFY(run.prompter().texts(QStringLiteral("error")).isEmpty());
    const QString text = readBack("pdftotext", {"-layout", pdf.toStdString(), "-"});
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    QStringList printed;
    for (const QString& page : pages) {
        const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (&page != &pages.back())
            QCOMPARE(lines.size(), perPage);
        for (const QString& line : lines)
            printed.push_back(line.simplified()); // pdftotext spaces the columns its own way
    }
    // The long name goes on at the left edge of the lines below it.
    const qsizetype cut =
        std::find_if(printed.begin(), printed.end(),
                     [](const QString& line) { return line.endsWith(QLatin1Char('w')); }) -
        printed.begin();
    QVERIFY(cut > 0 && cut + 1 < printed.size() && printed[cut + 1].startsWith('w'));
    QVERIFY(pages.join(QString()).contains(QLatin1Char('\n') + printed[cut + 1]));
    while (cut + 1 < printed.size() && printed[cut + 1].startsWith('w'))
        printed[cut] += printed.takeAt(cut + 1);
    QStringList expected;
    for (const std::string& line : SavedList::printedLines(files, WindowFixture::fixedLocale()))
        expected.push_back(QString::fromStdString(line).simplified());
    QCOMPARE(printed, expected);
    QCOMPARE(printed.count(expected.front()), 1); // the header once
}

void ReportsTest::theHintsAndTheChartArePrinted() {
    if (test::findTool("pdftotext").empty() || test::findTool("pdfinfo").empty())
        QSKIP("poppler-utils is not installed");
    HuntedDrive hunted;
    test::TempDir& temp = hunted.Temp;
    WindowFixture& run = hunted.Run;
    TfrmQuilmar& window = run.window();
    show(window, PageTag::Hints);
    const QString hints = QString::fromStdString(temp / "hints.pdf");
    printToPdf(run, hints);
    QVERIFY(readBack("pdfinfo", {hints.toStdString()}).contains(QStringLiteral("Q.V.R. List")));
    const QString text = readBack("pdftotext", {hints.toStdString(), "-"});
    for (const QString& line : window.hints().explanation().toPlainText().split(QLatin1Char('\n')))
        QVERIFY2(text.simplified().contains(line.simplified()), qPrintable(line));

    show(window, PageTag::Charts);
    const QString chart = QString::fromStdString(temp / "chart.pdf");
    printToPdf(run, chart);
    QVERIFY(readBack("pdfinfo", {chart.toStdString()}).contains(QRegularExpression("Pages: +1\n")));
    QVERIFY(run.prompter().texts(QStringLiteral("error")).isEmpty());
    QCOMPARE(run.prompter().unanswered(), 0);
}

QTEST_MAIN(ReportsTest)
#include "ReportsTest.moc"
