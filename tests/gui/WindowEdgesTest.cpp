// The window at its edges: a window manager that ignores the minimum size, a tree squeezed
// by a small window, a very long file name, the keys to close it, the sort arrows of the
// lists and the page area before the first scan.
#include "WindowFixture.h"
#include "app/MainCommands.h"
#include "controls/TPageControl.h"
#include "model/TDirInfo.h"
#include "views/FileListModel.h"
#include "views/TEnhListView.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

void drag(QWidget* split, int by) {
    QTest::mousePress(split, Qt::LeftButton, {}, QPoint(3, 50));
    QTest::mouseMove(split, QPoint(3 + by, 50));
    QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(3 + by, 50));
}

void clickHeading(TEnhListView& list, int column) {
    QHeaderView* header = list.header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

} // namespace

class WindowEdgesTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowHoldsToItsMinimumSizeItself();
    void theTreeGetsItsWidthBackAndStoresZeroOnlyFromTheToggle();
    void aLongNameLeavesTheFiguresInSight();
    void ctrlQClosesAsCtrlXDoes();
    void listHeadingsShowTheArrowOfTheirSort();
    void thePageAreaSaysWhatToDoUntilTheFirstScan();
};

void WindowEdgesTest::theWindowHoldsToItsMinimumSizeItself() {
    WindowFixture run;
    TfrmQuilmar& window = run.window();
    // As a window manager that ignores the hint would size it.
    window.setMinimumSize(0, 0);
    window.resize(200, 100);
    QTRY_COMPARE(window.size(), QSize(560, 326));
}

void WindowEdgesTest::theTreeGetsItsWidthBackAndStoresZeroOnlyFromTheToggle() {
    WindowFixture run;
    TfrmQuilmar& window = run.window();
    window.resize(1000, 500);
    QTRY_COMPARE(window.width(), 1000);
    auto* split = window.findChild<QWidget*>(QStringLiteral("pnlSplit"));
    drag(split, 150);
    QCOMPARE(window.treePanelWidth(), 300);

    // A small window narrows the tree for the pages; growing again gives the width back.
    window.resize(560, 326);
    QTRY_COMPARE(window.treePanelWidth(), 560 - 350);
    window.resize(1000, 500);
    QTRY_COMPARE(window.treePanelWidth(), 300);
    window.resize(560, 326);
    QTRY_COMPARE(window.treePanelWidth(), 560 - 350);
    QVERIFY(run.close());
    QCOMPARE(run.stored("Position", "TWidth"), std::optional<std::string>("300"));

    // A tree dragged shut starts with the width the quick-split toggle would give back.
    run.open();
    TfrmQuilmar& next = run.window();
    next.resize(1000, 500);
    QTRY_COMPARE(next.treePanelWidth(), 300);
    drag(next.findChild<QWidget*>(QStringLiteral("pnlSplit")), -1000);
    QCOMPARE(next.treePanelWidth(), 0);
    QVERIFY(run.close());
    QCOMPARE(run.stored("Position", "TWidth"), std::optional<std::string>("300"));

    // The toggle's collapse is a choice, kept for the next start.
    run.open();
    auto* quick = run.window().findChild<QWidget*>(QStringLiteral("pnlQuickSplit"));
    QTest::mouseClick(quick, Qt::LeftButton);
    QCOMPARE(run.window().treePanelWidth(), 0);
    QVERIFY(run.close());
    QCOMPARE(run.stored("Position", "TWidth"), std::optional<std::string>("0"));
    run.open();
    QCOMPARE(run.window().treePanelWidth(), 0);
    QVERIFY(run.close());
    QCOMPARE(run.stored("Position", "TWidth"), std::optional<std::string>("0"));
}

void WindowEdgesTest::aLongNameLeavesTheFiguresInSight() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    const std::string longName = std::string(240, 'n') + "-end.txt"; // 248 characters
    temp.file("drive/" + longName, 10);
    temp.file("drive/short.txt", 10);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.resize(900, 500);
    QTRY_COMPARE(window.width(), 900);
    window.btnScanClick();
    TEnhListView& list = *window.fileList(PageTag::Files);
    const FileListModel& files = *window.fileModel(PageTag::Files);
    const int viewWidth = list.viewport()->width();
    QVERIFY(list.columnWidth(0) <= viewWidth * TEnhListView::kNameShare);
    QVERIFY(list.header()->sectionViewportPosition(1) + list.columnWidth(1) <= viewWidth);
    QCOMPARE(list.textElideMode(), Qt::ElideMiddle);
    QCOMPARE(files.index(0, 0).data(Qt::ToolTipRole).toString(), QString::fromStdString(longName));

    // The limit follows the list's width; the name still asks for more than it gets.
    window.resize(1400, 500);
    QTRY_VERIFY(list.columnWidth(0) > viewWidth * TEnhListView::kNameShare);
    QVERIFY(list.columnWidth(0) <= list.viewport()->width() * TEnhListView::kNameShare);
}

void WindowEdgesTest::ctrlQClosesAsCtrlXDoes() {
    WindowFixture run;
    TfrmQuilmar& window = run.window();
    const QList<QKeySequence> keys = window.commands().menuItem(Command::Exit)->shortcuts();
    QCOMPARE(keys, (QList<QKeySequence>{QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Q")}));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(run.stored("Position", "TWidth").has_value()); // closed as Exit closes
}

void WindowEdgesTest::listHeadingsShowTheArrowOfTheirSort() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    temp.file("drive/a", 300);
    temp.file("drive/b", 100);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    TEnhListView& list = *window.fileList(PageTag::Files);
    QHeaderView& header = *list.header();
    QCOMPARE(header.sortIndicatorSection(), 0); // the fill sorts by caption
    QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeading(list, 1);
    QCOMPARE(header.sortIndicatorSection(), 1);
    QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeading(list, 1);
    QCOMPARE(header.sortIndicatorSection(), run.workspace().FSortColumn);
    QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(run.workspace().FSortDirection, -1);

    // A list that a hunt refills is in the phase's order, no column's.
    Workspace& workspace = run.workspace();
    TEnhListView& greatest = *window.fileList(PageTag::Greatest);
    for (TFileInfo* file : run.node(drive)->Files)
        workspace.lsvGreatest.add(file);
    workspace.notifyRefilled(workspace.lsvGreatest);
    clickHeading(greatest, 0);
    QCOMPARE(greatest.header()->sortIndicatorSection(), 0);
    workspace.notifyRefilled(workspace.lsvGreatest);
    QCOMPARE(greatest.header()->sortIndicatorSection(), -1);
    QCOMPARE(header.sortIndicatorSection(), 1); // the other lists keep theirs
}

void WindowEdgesTest::thePageAreaSaysWhatToDoUntilTheFirstScan() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    auto* hint = window.findChild<QLabel*>(QStringLiteral("lblStartHint"));
    QVERIFY(hint != nullptr);
    QCOMPARE(hint->text(), QStringLiteral("Tick the drives or folders to scan, then click Scan"));
    QVERIFY(hint->isVisible());
    window.btnScanClick();
    QVERIFY(!hint->isVisible());
    QVERIFY(window.pages().isVisible());
}

QTEST_MAIN(WindowEdgesTest)
#include "WindowEdgesTest.moc"
