// The main window's frame: start-up from the settings store, the command state per page,
// the splitter, the help and the close sequence.
#include "WindowFixture.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/QtPrompter.h"
#include "controls/TPageControl.h"
#include "model/TDirInfo.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <filesystem>
#include <fstream>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

// Every command, with whether its tool button and its menu item are on.
struct CommandState {
    Command Id;
    bool Button;
    bool Menu;
};

void expectState(MainCommands& commands, const std::vector<CommandState>& expected,
                 const QString& where) {
    for (const CommandState& state : expected) {
        const QString name = QStringLiteral("%1, command %2").arg(where).arg(int(state.Id));
        if (QAction* button = commands.button(state.Id))
            QVERIFY2(button->isEnabled() == state.Button, qPrintable(name + " button"));
        if (QAction* item = commands.menuItem(state.Id))
            QVERIFY2(item->isEnabled() == state.Menu, qPrintable(name + " menu"));
    }
}

QToolButton* toolButton(TfrmQuilmar& window, Command command) {
    return qobject_cast<QToolButton*>(
        window.toolBar().widgetForAction(window.commands().button(command)));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartUsesTheDefaultsAndTheSecondKeepsWhatCloseStored();
    void commandStateFollowsThePage_data();
    void commandStateFollowsThePage();
    void closeAddsTheRescuedKilobytesAndSaysSo();
    void aSettingsFileThatCannotBeWrittenKeepsTheWindowOpen();
    void splitterSnapsBackAndQuickSplitToggles();
    void everyTabStaysInSightInTheSmallestWindow();
    void helpOpensTheTopicOfItsContext();
    void messageBoxesShowNamesAsTheyAre();
};

void MainWindowTest::firstStartUsesTheDefaultsAndTheSecondKeepsWhatCloseStored() {
    test::TempDir folders;
    const std::string folder = folders.dir("drive");
    WindowFixture run({folder});
    TfrmQuilmar& window = run.window();

    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int left = screen.width() / 9;
    const int top = screen.height() / 7;
    QCOMPARE(window.pos(), QPoint(left, top));
    QCOMPARE(window.size(), QSize(std::max(560, left * 7), std::max(326, top * 5)));
    QCOMPARE(window.treePanelWidth(), 150);
    QCOMPARE(window.windowTitle(), QStringLiteral(" QVR 2.53 build 79"));
    QCOMPARE(run.workspace().TempExtensions,
             (std::vector<std::string>{"TMP", "BAK", "$$$", "OLD"}));
    QVERIFY(run.workspace().Options.ShowHints);

    // Hints show: the Scan button's hint pops up when asked for.
    QToolButton* scan = toolButton(window, Command::Scan);
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), scan->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(scan, &hint);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Scan"));
    QToolTip::hideText();

    // The folder named on the command line is the one drive, ticked.
    QCOMPARE(run.workspace().Model.Roots.size(), std::size_t{1});
    const TDirInfo& drive = *run.workspace().Model.Roots[0];
    QVERIFY(drive.Marked);
    QCOMPARE(int(drive.ImageIndex), int(kImageDriveMarked));
    QVERIFY(drive.Text.starts_with(folder + "/ "));

    // Before a scan: no pages, and only Scan, Options, Help, Exit and About.
    QVERIFY(window.pages().isHidden());
    expectState(window.commands(),
                {{Command::Scan, true, true},
                 {Command::Options, true, true},
                 {Command::Help, true, true},
                 {Command::Exit, true, true},
                 {Command::About, true, true},
                 {Command::Hunt, false, false},
                 {Command::Stop, false, false},
                 {Command::Mark, false, false},
                 {Command::Delete, false, false},
                 {Command::Archive, false, false},
                 {Command::Restore, false, false},
                 {Command::Rename, false, false},
                 {Command::List, false, false},
                 {Command::Print, false, false}},
                QStringLiteral("start"));

    // The user moves the window and narrows the tree, then leaves.
    window.move(left + 20, top + 10);
    window.resize(700, 500);
    window.pnlSplitMouseDown(Qt::LeftButton, 3);
    window.pnlSplitMouseMove(3 - 30);
    window.pnlSplitMouseUp(Qt::LeftButton, 3 - 30);
    QCOMPARE(window.treePanelWidth(), 120);
    QVERIFY(run.close());
    QCOMPARE(run.prompter().prompts().size(), std::size_t{0}); // nothing was freed: no message
    QCOMPARE(run.stored("Position", "IFT"), std::optional<std::string>("0"));
    QCOMPARE(run.stored("Stats", "Rescued"), std::nullopt);

    // The next start: same place and size, the extensions of a first run are gone.
    run.open();
    QCOMPARE(run.window().pos(), QPoint(left + 20, top + 10));
    QCOMPARE(run.window().size(), QSize(700, 500));
    QCOMPARE(run.window().treePanelWidth(), 120);
    QVERIFY(run.workspace().TempExtensions.empty());
}

void MainWindowTest::commandStateFollowsThePage_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("archiveSelected");
    QTest::addColumn<QList<bool>>("state");
    // Mark, Delete, Archive, Rename, Restore, Print, List buttons; then the menu items
    // Mark, Delete, Archive, Save List, Print.
    using L = QList<bool>;
    QTest::newRow("Files") << int(PageTag::Files) << false << L{1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("Files, archive folder")
        << int(PageTag::Files) << true << L{1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("Charts") << int(PageTag::Charts) << false
                            << L{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    QTest::newRow("Hints") << int(PageTag::Hints) << false << L{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    for (const PageTag tag :
         {PageTag::Duplicates, PageTag::BrokenLinks, PageTag::SameName, PageTag::Temporary,
          PageTag::ZeroSize, PageTag::Oldest, PageTag::Greatest}) {
        QTest::newRow(pageCaption(tag).data())
            << int(tag) << true << L{1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
    }
}

void MainWindowTest::commandStateFollowsThePage() {
    QFETCH(int, tag);
    QFETCH(bool, archiveSelected);
    QFETCH(QList<bool>, state);

    test::TempDir folders;
    const std::string drive = folders.dir("drive");
    folders.file("drive/a.txt", 10);
    folders.file("drive/Qvr Tray/b.txt", 10);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    window.tree().setCurrentIndex(
        run.indexOf(run.node(archiveSelected ? drive + "/Qvr Tray" : drive)));

    const auto page = static_cast<PageTag>(tag);
    run.workspace().showPage(page); // as a hunt that found something does
    QVERIFY(window.tabShown(page));
    // From another page to the page under test, as a click on its tab does.
    window.pages().setCurrentWidget(
        window.pageWidget(page == PageTag::Charts ? PageTag::Files : PageTag::Charts));
    window.pages().setCurrentWidget(window.pageWidget(page));
    QCOMPARE(int(window.activePage()), tag);

    const MainCommands& commands = window.commands();
    const QList<bool> actual{commands.button(Command::Mark)->isEnabled(),
                             commands.button(Command::Delete)->isEnabled(),
                             commands.button(Command::Archive)->isEnabled(),
                             commands.button(Command::Rename)->isEnabled(),
                             commands.button(Command::Restore)->isEnabled(),
                             commands.button(Command::Print)->isEnabled(),
                             commands.button(Command::List)->isEnabled(),
                             commands.menuItem(Command::Mark)->isEnabled(),
                             commands.menuItem(Command::Delete)->isEnabled(),
                             commands.menuItem(Command::Archive)->isEnabled(),
                             commands.menuItem(Command::List)->isEnabled(),
                             commands.menuItem(Command::Print)->isEnabled()};
    QCOMPARE(actual, state);
}

void MainWindowTest::closeAddsTheRescuedKilobytesAndSaysSo() {
    WindowFixture run;
    {
        // Start-up only read the settings, so their folder is not there yet.
        std::filesystem::create_directories(
            std::filesystem::path(run.settingsPath()).parent_path());
        std::ofstream ini(run.settingsPath());
        ini << "[Stats]\nRescued=2047\n";
    }
    run.workspace().FRescuedBytes = 1536;
    QVERIFY(run.close());
    // 1536 bytes are one whole kilobyte for the total and 1.5, rounded to 2, for the message.
    QCOMPARE(run.stored("Stats", "Rescued"), std::optional<std::string>("2048"));
    QCOMPARE(run.prompter().texts("message"),
             QStringList{"You rescued 2 KBytes in this session, 2MB total. Bye !"});
}

void MainWindowTest::aSettingsFileThatCannotBeWrittenKeepsTheWindowOpen() {
    WindowFixture run;
    // The settings file's folder is a file: nothing can be written there, not even by root.
    run.temp().file("blocked", 1);
    run.setSettingsPath(run.temp() / "blocked/Vorsetta.ini");
    run.open();
    QVERIFY(!run.close());
    QVERIFY(run.window().isVisible());
    QCOMPARE(run.prompter().texts("error").size(), 1);
    QVERIFY(run.prompter().texts("error")[0].contains(QStringLiteral("Vorsetta.ini")));
}

void MainWindowTest::splitterSnapsBackAndQuickSplitToggles() {
    WindowFixture run;
    TfrmQuilmar& window = run.window();
    window.resize(800, 500);
    QTRY_COMPARE(window.width(), 800);
    auto* split = window.findChild<QWidget*>(QStringLiteral("pnlSplit"));

    // Dragged so far right that fewer than 350 pixels are left for the pages.
    QTest::mousePress(split, Qt::LeftButton, {}, QPoint(3, 50));
    QTest::mouseMove(split, QPoint(3 + 500, 50));
    QCOMPARE(window.treePanelWidth(), 650);
    QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(3, 50));
    QCOMPARE(window.treePanelWidth(), 800 - 350);

    // A smaller window is raised to the minimum, and the tree makes room for the pages.
    window.resize(100, 100);
    QTRY_COMPARE(window.size(), QSize(560, 326));
    QTRY_COMPARE(window.treePanelWidth(), 560 - 350);

    // The red toggle gives the whole window to the pages, and back.
    auto* quick = window.findChild<QWidget*>(QStringLiteral("pnlQuickSplit"));
    QTest::mouseClick(quick, Qt::LeftButton);
    QCOMPARE(window.treePanelWidth(), 0);
    QVERIFY(window.toolBar().isHidden());
    QTest::mouseClick(quick, Qt::LeftButton);
    QCOMPARE(window.treePanelWidth(), 210);
    QVERIFY(!window.toolBar().isHidden());
}

void MainWindowTest::everyTabStaysInSightInTheSmallestWindow() {
    test::TempDir folders;
    WindowFixture run({folders.dir("drive")});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    const std::vector<PageTag> results{PageTag::Duplicates, PageTag::SameName,    PageTag::ZeroSize,
                                       PageTag::Temporary,  PageTag::BrokenLinks, PageTag::Oldest,
                                       PageTag::Greatest,   PageTag::Hints};
    for (const PageTag tag : results)
        run.workspace().showPage(tag);
    window.resize(560, 326);
    QTRY_COMPARE(window.size(), QSize(560, 326));

    // The tabs wrap instead of scrolling: each lies whole inside the page control.
    TPageControl& pages = window.pages();
    QVERIFY(pages.rowCount() > 1);
    const auto tabOf = [&](PageTag tag) {
        return pages.tabRect(pages.indexOf(window.pageWidget(tag)));
    };
    for (PageTag tag : results) {
        QVERIFY2(!tabOf(tag).isEmpty() && pages.rect().contains(tabOf(tag)),
                 pageCaption(tag).data());
    }
    QVERIFY(pages.rect().contains(tabOf(PageTag::Files)));
    QVERIFY(pages.rect().contains(tabOf(PageTag::Charts)));

    // The selected tab's row lies next to the page; a click on a tab of another row makes
    // its page current and brings its row down.
    QVERIFY(tabOf(PageTag::Hints).top() < tabOf(PageTag::Files).top());
    QTest::mouseClick(&pages, Qt::LeftButton, {}, tabOf(PageTag::Hints).center());
    QCOMPARE(window.activePage(), PageTag::Hints);
    QVERIFY(tabOf(PageTag::Hints).top() > tabOf(PageTag::Files).top());
    QVERIFY(!window.commands().button(Command::Mark)->isEnabled()); // the Hints page's state

    // From the keyboard: Right from the last tab wraps round to the first, Ctrl+Page Up
    // from inside a page goes back.
    QTest::keyClick(&pages, Qt::Key_Right);
    QCOMPARE(window.activePage(), PageTag::Files);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.fileList(PageTag::Files)->setFocus();
    QTest::keyClick(window.fileList(PageTag::Files), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(window.activePage(), PageTag::Hints);
}

void MainWindowTest::helpOpensTheTopicOfItsContext() {
    WindowFixture run;
    run.window().commands().menuItem(Command::Help)->trigger();
    QVERIFY(run.window().helpWindow() != nullptr);
    QVERIFY(run.window().helpWindow()->isVisible());
    QVERIFY(run.window().helpWindow()->currentTopic().endsWith(QStringLiteral("/100.html")));
    run.window().showHelp(160);
    QVERIFY(run.window().helpWindow()->currentTopic().endsWith(QStringLiteral("/160.html")));
    run.window().showHelp(4711); // no such topic: the main window's
    QVERIFY(run.window().helpWindow()->currentTopic().endsWith(QStringLiteral("/100.html")));
}

void MainWindowTest::messageBoxesShowNamesAsTheyAre() {
    // Names of folders and files go into the messages, and a name may look like markup.
    const QString text = QStringLiteral("Cannot scan both /data/<s>old</s> and /data: one lies "
                                        "inside the other");
    QtPrompter prompter;
    QList<Qt::TextFormat> formats;
    // Answers the box about to open with `button`, noting how it showed its text.
    const auto answer = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&formats, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            formats.push_back(box->textFormat());
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Ok);
    prompter.message(text);
    answer(QMessageBox::Ok);
    prompter.error(text);
    answer(QMessageBox::Yes);
    QVERIFY(prompter.askYesNo(text));
    answer(QMessageBox::No);
    QVERIFY(!prompter.askYesNo(text));
    QCOMPARE(formats, QList<Qt::TextFormat>(4, Qt::PlainText));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
