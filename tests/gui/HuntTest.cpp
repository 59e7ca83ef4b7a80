// The Hunt command as the window runs it: the phase dialog and what it stores, the window
// locked while the hunt driver runs, the result pages and the Hints page it leaves, Stop,
// and a phase that fails.
#include "HuntScript.h"
#include "WindowFixture.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/TfrmScelta.h"
#include "controls/TAnimazione.h"
#include "controls/TPageControl.h"
#include "controls/TTabSet.h"
#include "hunt/HintPage.h"
#include "hunt/HuntContext.h"
#include "hunt/TemporaryPhase.h"
#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "platform/MountTable.h"
#include "scan/DriveScanner.h"
#include "settings/Settings.h"
#include "views/FileListModel.h"
#include "views/GroupListView.h"
#include "views/HintsView.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "views/TfrmPopList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>
#include <unistd.h>

using namespace vorsetta;
using vorsetta::test::scanAndHunt;
using vorsetta::test::scriptPhases;
using vorsetta::test::useFixtureFolders;
using vorsetta::test::WindowFixture;

namespace {

constexpr PageTag kResultPages[] = {PageTag::Temporary, PageTag::ZeroSize, PageTag::BrokenLinks,
                                    PageTag::SameName,  PageTag::Oldest,   PageTag::Greatest,
                                    PageTag::Duplicates};

// A tree with something for every phase: temporary files by tilde, extension and folder, an
// empty file, two files of one name, two pairs of copies (one pair large enough for the
// greatest files) in folders of their own, and a Desktop with a broken and a sound link.
std::string makeDrive(test::TempDir& temp) {
    const std::string drive = temp.dir("drive");
    temp.file("drive/~draft.txt", 10);
    temp.file("drive/old.BAK", 20);
    temp.file("drive/tmp/scratch.dat", 30);
    temp.file("drive/empty");
    temp.file("drive/a/readme.txt", 40);
    temp.file("drive/b/README.TXT", 50);
    temp.file("drive/a/big", 600000, 'a');
    temp.file("drive/b/big.copy", 600000, 'a');
    temp.file("drive/c/note", 5000, 'n');
    temp.file("drive/d/note", 5000, 'n');
    temp.dir("drive/Desktop");
    if (::symlink((drive + "/nothing").c_str(), (drive + "/Desktop/gone").c_str()) != 0 ||
        ::symlink((drive + "/empty").c_str(), (drive + "/Desktop/fine").c_str()) != 0)
        throw std::runtime_error("symlink");
    return drive;
}

// The core's own hunt of a fixture tree, as the command-line hunt runs it: scanned when
// made, before the window reads any file, so that both see the same access times; hunted by
// run() with the window's options, extensions and phase flags.
struct CoreHunt {
    explicit CoreHunt(std::string root) : Drive(std::move(root)) {
        DriveScanner scanner(Ws.Model, readMountTable(), nullptr);
        Scanned = scanner.scanDrives({ScanRequest{Drive, true}}) == ScanOutcome::Done;
        Ws.FFileCount = scanner.FFileCount;
    }
    void run(const Workspace& window) {
        Ws.Options = window.Options;
        Ws.TempExtensions = window.TempExtensions;
        Ws.Phases = window.Phases;
        useFixtureFolders(Ws, Drive);
        Driver.run(Ws, nullptr);
    }

    std::string Drive;
    Workspace Ws;
    HuntDriver Driver;
    bool Scanned = false;
};

PhaseFlags allPhases() {
    return PhaseFlags{};
}

PhaseFlags noPhase() {
    return PhaseFlags{false, false, false, false, false, false, false, true, false, false};
}

// Calls `look` whenever the window processes its events during a hunt.
class HuntWatch {
public:
    HuntWatch(const Workspace& workspace, std::function<void()> look) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [&workspace, look = std::move(look)] {
            if (workspace.FHunting)
                look();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Each row of a list as its file's path and group number.
QStringList rowsOf(const ReportList& list) {
    QStringList rows;
    for (const ReportList::Row& row : list)
        rows.push_back(QString::fromStdString(filePath(*row.File)) + " #" +
                       QString::number(row.GroupNumber));
    return rows;
}

QStringList shownRows(TfrmQuilmar& window, PageTag tag) {
    const FileListModel& model = *window.fileModel(tag);
    QStringList rows = rowsOf(model.list());
    if (rows.size() != model.rowCount())
        rows.push_back(QStringLiteral("view shows %1 rows").arg(model.rowCount()));
    return rows;
}

// Each line of a group list as its text and background colour.
QStringList linesOf(const GroupList& list) {
    QStringList lines;
    for (std::size_t i = 0; i < list.size(); ++i)
        lines.push_back(QString::fromStdString(list[i].Text) + " @" +
                        QString::number(list[i].State.Color, 16));
    return lines;
}

// Makes page `tag` the current one and clicks `where` (viewport coordinates) in `view`.
void clickOnPage(TfrmQuilmar& window, PageTag tag, QAbstractItemView& view, QPoint where,
                 bool twice = false) {
    window.pages().setCurrentWidget(window.pageWidget(tag));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, where);
    if (twice)
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, where);
}

QString joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts.push_back(QString::fromStdString(line));
    return texts.join(QLatin1Char('\n'));
}

// The window as a finished hunt leaves it: unlocked, the Files page on show with the hint
// tab 0 built, the elapsed time in the status bar.
void expectHuntEnded(TfrmQuilmar& window) {
    MainCommands& commands = window.commands();
    QVERIFY(!commands.button(Command::Stop)->isEnabled());
    QVERIFY(!commands.menuItem(Command::Stop)->isEnabled());
    for (const Command command : {Command::Hunt, Command::Scan, Command::Options}) {
        QVERIFY(commands.button(command)->isEnabled());
        QVERIFY(commands.menuItem(command)->isEnabled());
    }
    QVERIFY(window.tree().isEnabled());
    QVERIFY(!window.progressBar().isVisible());
    QVERIFY(!window.animation().isVisible());
    QVERIFY(!window.animation().active());
    QVERIFY(window.pages().isVisible());
    QCOMPARE(window.activePage(), PageTag::Files);
    QVERIFY(window.tabShown(PageTag::Hints));
    QCOMPARE(window.hints().tabs().tabIndex(), 0);
    QVERIFY(window.hints().explanation().toPlainText().startsWith(
        QStringLiteral("The following directories are wasting big space.")));
}

// A phase that empties the broken-links list, lists one file and fails.
class FailingPhase : public HuntPhase {
public:
    [[nodiscard]] std::string_view name() const override { return "failing"; }
    [[nodiscard]] bool selected(const PhaseFlags& /*flags*/) const override { return true; }
    void run(HuntContext& context) override {
        Workspace& workspace = context.workspace();
        workspace.lsvLink.clear();
        workspace.lsvLink.add(workspace.Model.AllFiles.front());
        throw std::runtime_error("Error reading Link file.");
    }
};

} // namespace

class HuntTest : public QObject {
    Q_OBJECT
private slots:
    void everyPhaseFillsItsPageAsTheCoreHuntDoes();
    void theDialogShowsAndStoresTheChoiceAndCancelKeepsIt();
    void aHuntWithNoPhaseStillLocksAndEnds();
    void aPageOfAnEarlierHuntStaysWhenItsPhaseIsLeftOut();
    void stopEndsTheDuplicateSearchWithItsSummary_data();
    void stopEndsTheDuplicateSearchWithItsSummary();
    void aFailingPhaseEndsTheHuntWithAMessageAndUnlocks();
    void closingDuringAHuntStopsItAndClosesAfterIt();
    void huntIsOnlyPossibleOnACompletedScan();
    void oldStyleListsShowTheCoreGroupLinesAndTheirFiles();
    void clickingADuplicateInAReportListListsItsOtherCopies();
};

void HuntTest::everyPhaseFillsItsPageAsTheCoreHuntDoes() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);

    CoreHunt core(drive);
    QVERIFY(core.Scanned);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    // What the window showed while it hunted, and the clip of each step.
    bool alwaysLocked = true;
    QStringList steps;
    std::map<QString, TAnimazione::Clip> clips;
    HuntWatch watch(run.workspace(), [&] {
        MainCommands& commands = window.commands();
        alwaysLocked = alwaysLocked && commands.button(Command::Stop)->isEnabled() &&
                       commands.menuItem(Command::Stop)->isEnabled() &&
                       !commands.button(Command::Hunt)->isEnabled() &&
                       !commands.button(Command::Scan)->isEnabled() &&
                       !commands.menuItem(Command::Options)->isEnabled() &&
                       !commands.button(Command::Print)->isEnabled() &&
                       !window.tree().isEnabled() && window.pages().isHidden() &&
                       window.animation().isVisible() && window.progressBar().isVisible();
        const QString step = window.statusText(1).section(QLatin1Char(' '), 0, 1);
        if (steps.isEmpty() || steps.back() != step)
            steps.push_back(step);
        clips[step] = window.animation().clip();
    });
    scanAndHunt(run, drive, allPhases());

    core.run(run.workspace());

    for (const PageTag tag : kResultPages) {
        QVERIFY2(window.tabShown(tag), pageCaption(tag).data());
        QCOMPARE(shownRows(window, tag), rowsOf(*core.Ws.reportList(tag)));
    }
    // Each page has what it is for, so that the comparison above means something.
    QCOMPARE(window.fileModel(PageTag::Duplicates)->rowCount(), 4);
    QVERIFY(
        window.fileModel(PageTag::Duplicates)->text(0, 0).startsWith(QStringLiteral("00001  big")));
    QCOMPARE(shownRows(window, PageTag::BrokenLinks),
             QStringList{QString::fromStdString(drive) + "/Desktop/gone #0"});
    for (const PageTag tag : {PageTag::Temporary, PageTag::ZeroSize, PageTag::SameName,
                              PageTag::Oldest, PageTag::Greatest})
        QVERIFY2(window.fileModel(tag)->rowCount() > 0, pageCaption(tag).data());

    QCOMPARE(window.statusText(1), QString::fromStdString(core.Driver.status().Panels[1]));
    QVERIFY(window.statusText(1).startsWith(QStringLiteral("Done. Found dupes: 4 ")));
    QVERIFY(QRegularExpression(QStringLiteral("^\\(Time elapsed: \\d\\d:\\d\\d:\\d\\d\\)$"))
                .match(window.statusText(2))
                .hasMatch());
    expectHuntEnded(window);

    // The hints, built from the model as the core builds them, tab by tab.
    HintsView& hints = window.hints();
    for (const int tab : {0, 1, 2, 1}) {
        if (tab != hints.tabs().tabIndex())
            QTest::mouseClick(&hints.tabs(), Qt::LeftButton, {},
                              hints.tabs().tabRect(tab).center());
        QCOMPARE(hints.tabs().tabIndex(), tab);
        const HintPage page =
            HintPage::build(core.Ws.Model, tab, run.workspace().Locale, HintPage::localToday());
        QCOMPARE(hints.table().toPlainText(), joined(page.Table));
        QCOMPARE(hints.explanation().toPlainText(), joined(page.Explanation));
    }
    QCOMPARE(hints.table().toPlainText(), QString::fromStdString(drive + "/d\n" + drive + "/c"));

    QVERIFY(alwaysLocked);
    QVERIFY(steps.contains(QStringLiteral("Searching void")));
    QVERIFY(steps.indexOf(QStringLiteral("Searching void")) <
            steps.indexOf(QStringLiteral("Finding Duplicated")));
    QCOMPARE(int(clips[QStringLiteral("Searching void")]), int(TAnimazione::Clip::FindFolder));
    QCOMPARE(int(clips[QStringLiteral("Finding Duplicated")]), int(TAnimazione::Clip::FindFile));
}

void HuntTest::theDialogShowsAndStoresTheChoiceAndCancelKeepsIt() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    temp.file("drive/file", 10);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();

    // What the dialog shows, read when it opens: the boxes in order, then the three modes
    // (checked, enabled, visible).
    const auto shown = [](QDialog& dialog) {
        QStringList states;
        for (const char* name : {"chkPHTemporary", "chkPHZeroSize", "chkPHSameName", "chkPHLinks",
                                 "chkPHOldest", "chkPHGreatest", "chkPHDupes"})
            states.push_back(QString::number(
                dialog.findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked()));
        for (const char* name : {"radCRC", "radSizeName", "radStupid"}) {
            const auto* radio = dialog.findChild<QRadioButton*>(QString::fromLatin1(name));
            states.push_back(QStringLiteral("%1%2%3")
                                 .arg(int(radio->isChecked()))
                                 .arg(int(radio->isEnabled()))
                                 .arg(int(!radio->isHidden())));
        }
        return states.join(QLatin1Char(' '));
    };
    QStringList seen;
    const auto open = [&](std::function<void(QDialog&)> act) {
        run.prompter().script(test::ScriptedPrompter::DialogScript([&, act](QDialog& dialog) {
            seen.push_back(shown(dialog));
            act(dialog);
            return dialog.result();
        }));
        window.btnHuntClick();
    };
    const auto click = [](QDialog& dialog, const char* name) {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };

    // First time: the defaults. Its help is topic 120. Links off, duplicates by size and
    // name, OK.
    open([&](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &dialog);
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOK"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_F1);
        dialog.activateWindow();
        click(dialog, "chkPHLinks");
        click(dialog, "radSizeName");
        click(dialog, "btnOK");
    });
    QCOMPARE(run.stored("Properties", "PHLinks"), std::optional<std::string>("0"));
    QCOMPARE(run.stored("Properties", "PHSizeName"), std::optional<std::string>("1"));
    QCOMPARE(run.stored("Properties", "PHCRC"), std::optional<std::string>("0"));
    QCOMPARE(run.stored("Properties", "PHStupid"), std::optional<std::string>("0"));
    QVERIFY(!run.workspace().Phases.PHLinks && run.workspace().Phases.PHSizeName);
    QVERIFY(window.tabShown(PageTag::Hints)); // the hunt ran
    QVERIFY(window.helpWindow() != nullptr);
    QVERIFY(window.helpWindow()->currentTopic().endsWith(QStringLiteral("/120.html")));

    // Cancel after changing everything: nothing stored, no hunt, the flags as stored.
    const std::string before = test::contentOf(run.settingsPath());
    window.hints().tabs().setTabIndex(2);
    open([&](QDialog& dialog) {
        click(dialog, "chkPHDupes"); // off: the modes follow
        seen.push_back(shown(dialog));
        click(dialog, "chkPHTemporary");
        click(dialog, "btnCancel");
    });
    QCOMPARE(test::contentOf(run.settingsPath()), before);
    QCOMPARE(window.hints().tabs().tabIndex(), 2);
    QVERIFY(run.workspace().Phases == Settings(run.settingsPath()).readPhaseFlags());

    // The hidden mode, stored by hand, is shown checked and written back; with none of the
    // three stored no mode is checked.
    Settings(run.settingsPath())
        .writePhaseFlags(PhaseFlags{true, true, true, true, true, true, true, false, false, true});
    open([&](QDialog& dialog) { click(dialog, "btnOK"); });
    QCOMPARE(run.stored("Properties", "PHStupid"), std::optional<std::string>("1"));
    QVERIFY(run.workspace().Phases.PHStupid);
    Settings(run.settingsPath())
        .writePhaseFlags(
            PhaseFlags{false, false, false, false, false, false, true, false, false, false});
    open([&](QDialog& dialog) { click(dialog, "btnCancel"); });

    QCOMPARE(seen, (QStringList{
                       "1 1 1 1 1 1 1 111 011 010",
                       "1 1 1 0 1 1 1 011 111 010",
                       "1 1 1 0 1 1 0 001 101 000",
                       "1 1 1 1 1 1 1 011 011 110",
                       "0 0 0 0 0 0 1 011 011 010",
                   }));
    QCOMPARE(run.prompter().unanswered(), 0);
}

void HuntTest::aHuntWithNoPhaseStillLocksAndEnds() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    bool locked = false;
    HuntWatch watch(run.workspace(), [&] {
        locked = locked || (run.window().commands().button(Command::Stop)->isEnabled() &&
                            !run.window().tree().isEnabled());
    });
    scanAndHunt(run, drive, noPhase());

    QVERIFY(locked);
    expectHuntEnded(run.window());
    QVERIFY(QRegularExpression(QStringLiteral("^\\(Time elapsed: \\d\\d:\\d\\d:\\d\\d\\)$"))
                .match(run.window().statusText(2))
                .hasMatch());
    for (const PageTag tag : kResultPages)
        QVERIFY2(!run.window().tabShown(tag), pageCaption(tag).data());
}

void HuntTest::aPageOfAnEarlierHuntStaysWhenItsPhaseIsLeftOut() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    PhaseFlags greatest = noPhase();
    greatest.PHGreatest = true;
    scanAndHunt(run, drive, greatest);
    const QStringList rows = shownRows(run.window(), PageTag::Greatest);
    QCOMPARE(rows.size(), 2);

    PhaseFlags zeroSize = noPhase();
    zeroSize.PHZeroSize = true;
    scriptPhases(run.prompter(), zeroSize);
    run.window().btnHuntClick();
    QVERIFY(run.window().tabShown(PageTag::ZeroSize));
    QVERIFY(run.window().tabShown(PageTag::Greatest));
    QCOMPARE(shownRows(run.window(), PageTag::Greatest), rows);
    QVERIFY(!run.window().tabShown(PageTag::Duplicates));
}

void HuntTest::stopEndsTheDuplicateSearchWithItsSummary_data() {
    QTest::addColumn<QString>("stopAt");
    // Stop is only heard by the duplicate search, however early it is pressed.
    QTest::newRow("in the temporary phase") << QStringLiteral("Searching void");
    QTest::newRow("in the duplicate search") << QStringLiteral("Finding Duplicates");
}

void HuntTest::stopEndsTheDuplicateSearchWithItsSummary() {
    QFETCH(QString, stopAt);
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    bool pressed = false;
    std::vector<std::pair<std::string, bool>> marks;
    HuntWatch watch(run.workspace(), [&] {
        if (pressed || !window.statusText(1).startsWith(stopAt))
            return;
        pressed = true;
        window.commands().menuItem(Command::Stop)->trigger();
        // Nothing changes the marks meanwhile: neither the tree nor its handler.
        TDirInfo& folder = *run.node(drive + "/a");
        run.clickIcon(folder);
        window.treSpaceIconClick(folder);
    });
    scanAndHunt(run, drive, allPhases());

    QVERIFY(pressed);
    QCOMPARE(window.statusText(1), QStringLiteral("Done. Found dupes: 0 (You can save up to 0K)"));
    QVERIFY(window.tabShown(PageTag::Duplicates));
    QCOMPARE(window.fileModel(PageTag::Duplicates)->rowCount(), 0);
    QVERIFY(window.fileModel(PageTag::Temporary)->rowCount() > 0); // not interrupted
    QVERIFY(run.node(drive + "/a")->Marked);
    expectHuntEnded(window);
    // The next hunt starts afresh.
    scriptPhases(run.prompter(), allPhases());
    window.btnHuntClick();
    QCOMPARE(window.fileModel(PageTag::Duplicates)->rowCount(), 4);
}

void HuntTest::aFailingPhaseEndsTheHuntWithAMessageAndUnlocks() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    run.setHuntPhases([] {
        std::vector<std::unique_ptr<HuntPhase>> phases;
        phases.push_back(std::make_unique<TemporaryPhase>());
        phases.push_back(std::make_unique<FailingPhase>());
        for (auto& phase : HuntDriver::standardPhases())
            if (phase->name() != phases.front()->name())
                phases.push_back(std::move(phase));
        return phases;
    });
    run.open();
    scanAndHunt(run, drive, allPhases());

    QCOMPARE(run.prompter().texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Error reading Link file.")});
    expectHuntEnded(run.window());
    QCOMPARE(run.window().statusText(1), QStringLiteral("Error reading Link file."));
    // What ran before the failure is kept; what came after it never ran; the list the
    // failing phase left is shown as it is.
    QVERIFY(run.window().tabShown(PageTag::Temporary));
    QVERIFY(run.window().fileModel(PageTag::Temporary)->rowCount() > 0);
    QVERIFY(!run.window().tabShown(PageTag::Duplicates));
    QCOMPARE(run.window().fileModel(PageTag::BrokenLinks)->rowCount(), 1);
    QVERIFY(!run.workspace().FHunting);
}

void HuntTest::closingDuringAHuntStopsItAndClosesAfterIt() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    bool closedAtOnce = true;
    bool asked = false;
    HuntWatch watch(run.workspace(), [&] {
        if (asked || !run.window().statusText(1).startsWith(QStringLiteral("Finding Duplicates")))
            return;
        asked = true;
        closedAtOnce = run.close();
    });
    scanAndHunt(run, drive, allPhases());

    QVERIFY(asked);
    QVERIFY(!closedAtOnce);
    QVERIFY(!run.window().isVisible());
    QCOMPARE(run.window().fileModel(PageTag::Duplicates)->rowCount(), 0);
    QVERIFY(run.stored("Position", "Width").has_value()); // closed as usual
}

void HuntTest::huntIsOnlyPossibleOnACompletedScan() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    QAction* hunt = window.commands().button(Command::Hunt);

    // Before the first scan, and while one runs, the command is off and its handler and
    // shortcut start nothing: no dialog is asked for.
    QVERIFY(!hunt->isEnabled());
    window.btnHuntClick();
    bool huntOffDuringScan = true;
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, [&] {
        if (!run.workspace().FScanning)
            return;
        huntOffDuringScan = huntOffDuringScan && !hunt->isEnabled() &&
                            !window.commands().menuItem(Command::Hunt)->isEnabled();
        window.btnHuntClick();
        QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
    });
    sampler.start();
    window.btnScanClick();
    sampler.stop();
    QVERIFY(huntOffDuringScan);
    QVERIFY(run.prompter().prompts().empty());

    // During a hunt neither a second hunt nor a scan can start.
    QVERIFY(hunt->isEnabled());
    const TDirInfo* root = run.node(drive);
    int nested = 0;
    HuntWatch watch(run.workspace(), [&] {
        window.btnHuntClick();
        window.btnScanClick();
        nested += run.node(drive) == root ? 0 : 1;
    });
    scriptPhases(run.prompter(), allPhases());
    window.btnHuntClick();
    QCOMPARE(nested, 0);
    QCOMPARE(run.prompter().prompts().size(), std::size_t(1)); // the one dialog
    QVERIFY(run.prompter().scriptUsedUp());
}

void HuntTest::oldStyleListsShowTheCoreGroupLinesAndTheirFiles() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    CoreHunt core(drive);
    QVERIFY(core.Scanned);
    std::vector<QUrl> opened;
    WindowFixture run({drive});
    run.setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    run.open();
    TfrmQuilmar& window = run.window();
    run.workspace().Options.OldStyleList = true;
    scanAndHunt(run, drive, allPhases());
    core.run(run.workspace());

    for (const PageTag tag : {PageTag::Duplicates, PageTag::SameName}) {
        GroupListView& lines = *window.groupView(tag);
        QVERIFY(!lines.isHidden());
        QVERIFY(window.fileList(tag)->isHidden());
        QCOMPARE(linesOf(lines.lines()), linesOf(*core.Ws.groupList(tag)));
        QCOMPARE(lines.model()->rowCount(), lines.count());
        QCOMPARE(lines.font(), window.hints().table().font()); // the fixed-size list font
    }
    // Groups alternate silver and white, silver first.
    const GroupList& doppi = window.groupView(PageTag::Duplicates)->lines();
    QCOMPARE(doppi.size(), std::size_t(4));
    QCOMPARE(doppi.ItemColor(0), kColorSilver);
    QCOMPARE(doppi.ItemColor(2), kColorWhite);
    QVERIFY(QString::fromStdString(doppi.text(0))
                .endsWith(QString::fromStdString(" | " + filePath(*doppi.ItemData(0)))));

    // A click shows the line's dates, a double click opens its file.
    GroupListView& view = *window.groupView(PageTag::Duplicates);
    const QPoint line = view.lineRect(1).center();
    clickOnPage(window, PageTag::Duplicates, view, line, true);
    const TFileInfo& file = *doppi.ItemData(1);
    const UserLocale locale = WindowFixture::fixedLocale();
    QCOMPARE(window.statusText(1),
             QString::fromStdString("Updated " + locale.dateText(file.LastWrite) + " Last Access " +
                                    locale.dateText(file.LastAccess)));
    QCOMPARE(window.statusText(2), QString::fromStdString("Born " + locale.dateText(file.Created)));
    QCOMPARE(opened,
             std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(filePath(file)))});
    // A line whose file has left the model shows and opens nothing.
    view.setItemData(1, nullptr);
    const QString before = window.statusText(1);
    window.lstDoppiClick(view);
    window.lstDoppiDblClick(view);
    QCOMPARE(window.statusText(1), before);
    QCOMPARE(opened.size(), std::size_t(1));

    // The next hunt in report style shows the report lists; the group lists keep their
    // lines out of sight.
    run.workspace().Options.OldStyleList = false;
    scriptPhases(run.prompter(), allPhases());
    window.btnHuntClick();
    QVERIFY(window.groupView(PageTag::Duplicates)->isHidden());
    QVERIFY(!window.fileList(PageTag::Duplicates)->isHidden());
    QCOMPARE(window.fileModel(PageTag::Duplicates)->rowCount(), 4);
    QCOMPARE(doppi.size(), std::size_t(4));
}

void HuntTest::clickingADuplicateInAReportListListsItsOtherCopies() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    scanAndHunt(run, drive, allPhases());

    // In any report list: the other members of the clicked file's group.
    for (const PageTag tag : {PageTag::Duplicates, PageTag::Greatest}) {
        TEnhListView& list = *window.fileList(tag);
        const FileListModel& model = *window.fileModel(tag);
        const TFileInfo& clicked = *model.list()[0].File;
        QVERIFY(clicked.IsDuplicate);
        clickOnPage(window, tag, list, list.visualRect(model.index(0, 1)).center());
        QTRY_VERIFY(window.popList().isVisible());
        QString expected = QStringLiteral("  DUPLICATE FILES:");
        for (const ReportList::Row& row : run.workspace().lsvDoppi)
            if (row.File != &clicked && row.File->DupGroup == clicked.DupGroup)
                expected += "\n  " + QString::fromStdString(filePath(*row.File));
        QCOMPARE(window.popList().memo().toPlainText(), expected);
        window.popList().memPopListClick();
    }
    // A file of no group shows nothing.
    window.pages().setCurrentWidget(window.pageWidget(PageTag::Files));
    TEnhListView& files = *window.fileList(PageTag::Files);
    const FileListModel& model = *window.fileModel(PageTag::Files);
    QVERIFY(!model.list()[0].File->IsDuplicate);
    clickOnPage(window, PageTag::Files, files, files.visualRect(model.index(0, 1)).center());
    QVERIFY(!window.popList().isVisible());
}

QTEST_MAIN(HuntTest)
#include "HuntTest.moc"
