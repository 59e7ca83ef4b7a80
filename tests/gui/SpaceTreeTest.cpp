// The figures beside the tree's nodes, sorting by the headings, the space bar's marks and
// what assistive technology is told of the window.
#include "WindowFixture.h"
#include "controls/MousePanel.h"
#include "controls/TPageControl.h"
#include "model/TDirInfo.h"
#include "settings/SettingsStore.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/TreeFigures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

// drive/alpha: one file of 300000 bytes; drive/beta: five of 1000; drive/gamma: one of
// 100000 and two folders, a-small (10 bytes) and b-large (200000). In text order alpha,
// beta, gamma; by size gamma, alpha, beta; by file count beta, gamma, alpha.
std::string makeDrive(test::TempDir& temp) {
    const std::string drive = temp.dir("drive");
    temp.file("drive/alpha/one", 300000);
    for (const char* name : {"1", "2", "3", "4", "5"})
        temp.file(std::string("drive/beta/") + name, 1000);
    temp.file("drive/gamma/x", 100000);
    // These ten bytes put gamma just ahead of alpha, 300010 against 300000. Both are shown as
    // 293.0 KB, so an order by size comes out right only if it compares the bytes and not the
    // texts.
    temp.file("drive/gamma/a-small/f", 10);
    temp.file("drive/gamma/b-large/f", 200000);
    return drive;
}

// The texts of column `column` of the children of `parent`, in the order the tree shows.
QStringList column(const SpaceTreeModel& model, const QModelIndex& parent, int column = 0) {
    // Rows are read through the model's own index(), so the result follows the sort in force and
    // not the order of the nodes' Children.
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, column, parent).data().toString();
    return texts;
}

// Sorts as a user would, by a real click on the header's viewport. The section is a logical index,
// and its position is taken in viewport coordinates, so a scrolled header is allowed for; the
// click lands five pixels inside the section's left edge.
void clickHeading(THETreeView& tree, int section) {
    QHeaderView* header = tree.header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

// The accessible item named `name` among those `tree` shows, as a screen reader reaches it.
QAccessibleInterface* accessibleItem(THETreeView& tree, const QString& name) {
    // Goes through the view's accessible children, which are cells and headings alike. Headings
    // are passed over so that one with the same text cannot be taken for a node, and null children
    // are skipped. The first match wins, so the names looked for should be unique in the tree.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&tree);
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* child = view->child(i);
        if (child != nullptr && child->role() != QAccessible::ColumnHeader &&
            child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and each builds its own WindowFixture.
// Where there is a TempDir it is declared first, because locals are destroyed in reverse order and
// the window must go before the folders it shows.
class SpaceTreeTest : public QObject {
    Q_OBJECT
private slots:
    void columnsShowTheFiguresOfEachNode();
    void headingsSortEveryLevelAndAScanReturnsToTextOrder();
    void sortAndWidthsOutliveTheRun();
    void spaceMarksAsTheIconDoesAndTellsAssistiveTechnology();
    void everyViewAndControlHasAnAccessibleName();
    void thePageTabsAreThereForAScreenReader();
};

void SpaceTreeTest::columnsShowTheFiguresOfEachNode() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    run.window().btnScanClick();
    const SpaceTreeModel& model = run.window().treeModel();
    const QModelIndex root = model.index(0, 0);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Size");

    // The drive: 605010 bytes in 9 files, all of the scan.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("590.8 KB"));
    // The drive has no parent row to be measured against, so its share is that of the whole scan.
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("100.0 %"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("9"));
    // 300000 / 1024 is 292.97 and gamma's 300010 / 1024 is 292.98, hence the same text twice;
    // beta's 5000 bytes give 4.88, shown as 4.9. Gamma's figures include its two folders: three
    // files, though only one lies directly in it.
    QCOMPARE(column(model, root, 1), (QStringList{"293.0 KB", "4.9 KB", "293.0 KB"}));
    QCOMPARE(column(model, root, 2), (QStringList{"49.6 %", "0.8 %", "49.6 %"}));
    QCOMPARE(column(model, root, 3), (QStringList{"1", "5", "3"}));
    // The role gives the share as an unrounded fraction, here about 0.4959, where the column's
    // text says 49.6 %.
    QCOMPARE(model.index(0, 2, root).data(SpaceTreeModel::ShareRole).toDouble(), 300000.0 / 605010);
    // Each folder's slack is that of the scan at the drive's real cluster size.
    for (int row = 0; row < model.rowCount(root); ++row) {
        const TDirInfo& dir = *SpaceTreeModel::nodeOf(model.index(row, 0, root));
        QCOMPARE(model.index(row, 4, root).data().toString(),
                 QString::fromStdString(humanSizeText(dir.Waste[0], WindowFixture::fixedLocale())));
        // Guards the comparison above against passing on zeros. None of the file sizes in
        // makeDrive is a multiple of 512, so every folder has a partly filled last cluster.
        QVERIFY(dir.Waste[0] > 0);
    }
    // Shares are of the parent's size: gamma's 300010 bytes hold b-large's 200000.
    const QModelIndex gamma = model.index(2, 0, root);
    // a-small's 10 bytes are 0.003 % of gamma and round to 0.0 %; measured against the drive,
    // b-large would show 33.1 % instead of 66.7 %.
    QCOMPARE(column(model, gamma, 2), (QStringList{"0.0 %", "66.7 %"}));
}

void SpaceTreeTest::headingsSortEveryLevelAndAScanReturnsToTextOrder() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.resize(900, 500);
    window.btnScanClick();
    THETreeView& tree = window.tree();
    const SpaceTreeModel& model = window.treeModel();
    // Both indexes are looked up at each use. A QModelIndex is good only until the model changes,
    // and every sort or scan below moves rows.
    const auto root = [&] { return model.index(0, 0); };
    const auto gamma = [&] { return window.treeModel().indexOf(run.node(drive + "/gamma")); };
    QCOMPARE(column(model, root()), (QStringList{"alpha", "beta", "gamma"}));
    // Gamma is the last row now and becomes the first after the sort by size, so the check of the
    // selection below would notice one that stayed with the row number.
    tree.setCurrentIndex(gamma());

    // Figures largest first on the first click, at every level; the next click turns round.
    clickHeading(tree, 1);
    QCOMPARE(column(model, root()), (QStringList{"gamma", "alpha", "beta"}));
    QCOMPARE(column(model, gamma()), (QStringList{"b-large", "a-small"}));
    QCOMPARE(tree.header()->sortIndicatorSection(), 1);
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(window.selectedNode(), run.node(drive + "/gamma")); // the selection follows
    clickHeading(tree, 1);
    // Ascending by bytes: 5000, 300000, 300010.
    QCOMPARE(column(model, root()), (QStringList{"beta", "alpha", "gamma"}));
    clickHeading(tree, 3);
    // The size column was left ascending, yet the files column starts with its largest figure: 5,
    // 3, 1. A newly clicked heading does not take over the direction of the last one.
    QCOMPARE(column(model, root()), (QStringList{"beta", "gamma", "alpha"}));
    // The name column gives the text order back, and its second click turns it round.
    clickHeading(tree, 0);
    QCOMPARE(column(model, root()), (QStringList{"alpha", "beta", "gamma"}));
    clickHeading(tree, 0);
    QCOMPARE(column(model, root()), (QStringList{"gamma", "beta", "alpha"}));

    // The model keeps its text order throughout: the scan, the hunt and the marks walk it.
    clickHeading(tree, 2);
    // The share column now shows gamma first, while Children still begins with alpha: sorting
    // rearranges only what the view model hands out.
    const auto& children = run.node(drive)->Children;
    QCOMPARE(QString::fromStdString(children[0]->Text), QStringLiteral("alpha"));
    QCOMPARE(QString::fromStdString(children[2]->Text), QStringLiteral("gamma"));

    // A scan shows the text order again.
    window.btnScanClick();
    // The descending order by share was in force up to the scan, so the text order here, at both
    // levels, can only come from the scan itself.
    QCOMPARE(column(model, root()), (QStringList{"alpha", "beta", "gamma"}));
    QCOMPARE(column(model, gamma()), (QStringList{"a-small", "b-large"}));
    QCOMPARE(tree.header()->sortIndicatorSection(), 0);
    QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void SpaceTreeTest::sortAndWidthsOutliveTheRun() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    THETreeView& tree = run.window().tree();
    // The widths of an untouched window are kept for later: the files column must come back
    // unchanged beside the resized one, and the size column must return to its own width once the
    // stored value is unusable.
    const int ownSizeWidth = tree.header()->sectionSize(1);
    const int ownFilesWidth = tree.header()->sectionSize(3);
    QVERIFY(ownSizeWidth > tree.fontMetrics().horizontalAdvance(QStringLiteral("1,023.9 MB")));
    // Two settings differ from the defaults before closing: the sort, now by slack and descending,
    // and the width of the size column.
    clickHeading(tree, 4);
    tree.header()->resizeSection(1, 123);
    QVERIFY(run.close());
    // Closing the window is what writes the settings; the direction is stored as 1 for descending.
    QCOMPARE(run.stored("Tree", "SortColumn"), std::optional<std::string>("4"));
    QCOMPARE(run.stored("Tree", "SortDescending"), std::optional<std::string>("1"));
    QCOMPARE(run.stored("Tree", "Width-1"), std::optional<std::string>("123"));

    run.open();
    THETreeView& again = run.window().tree();
    QCOMPARE(run.window().treeModel().sortColumn(), TreeColumn::Slack);
    QCOMPARE(again.header()->sortIndicatorSection(), 4);
    QCOMPARE(again.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(again.header()->sectionSize(1), 123);
    QCOMPARE(again.header()->sectionSize(3), ownFilesWidth);

    // Values that make no sense give the defaults.
    QVERIFY(run.close());
    {
        // The store is written between closing and opening: earlier, the closing window would
        // write its own values over these, and later, the new window would have read its settings
        // already. It is closed before the window opens. The tree's columns run from 0 to 4, so 9
        // names none, and a width cannot be negative.
        SettingsStore store(run.settingsPath());
        store.writeInteger("Tree", "SortColumn", 9);
        store.writeInteger("Tree", "Width-1", -5);
        store.close();
    }
    run.open();
    QCOMPARE(run.window().treeModel().sortColumn(), TreeColumn::Name);
    QCOMPARE(run.window().tree().header()->sectionSize(1), ownSizeWidth);
}

void SpaceTreeTest::spaceMarksAsTheIconDoesAndTellsAssistiveTechnology() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    temp.file("drive/Qvr Tray/f.doc", 5);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    THETreeView& tree = window.tree();
    TDirInfo& gamma = *run.node(drive + "/gamma");
    TDirInfo& small = *run.node(drive + "/gamma/a-small");
    // The mark and the icon are separate fields, so both are set by hand. Gamma's subtree is now
    // mixed: gamma and b-large marked, a-small not. Only then can inverting each mark be told from
    // copying gamma's new mark downwards.
    small.Marked = false;
    small.ImageIndex = kImageDirUnmarked;
    const QModelIndex index = run.indexOf(&gamma);
    run.clickLabel(gamma);
    QVERIFY(gamma.Marked);

    // The item is looked up again at each call, so every check reads the state as it is then.
    const auto cell = [&tree] { return accessibleItem(tree, QStringLiteral("gamma")); };
    QVERIFY(cell() != nullptr);
    QVERIFY(cell()->state().checkable);
    QVERIFY(cell()->state().checked);

    // The space bar inverts the subtree's marks as a click on the icon does.
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(!gamma.Marked);
    QCOMPARE(gamma.ImageIndex, kImageDirUnmarked);
    // Each mark turned on its own: a-small gained one while gamma and b-large lost theirs. The
    // second press below brings the mixed state back.
    QVERIFY(small.Marked);
    QVERIFY(!run.node(drive + "/gamma/b-large")->Marked);
    QCOMPARE(index.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QVERIFY(!cell()->state().checked);
    QVERIFY(run.workspace().FChartsStale);
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(gamma.Marked);
    QVERIFY(!small.Marked);
    QVERIFY(cell()->state().checked);
    QCOMPARE(window.selectedNode(), &gamma); // the space bar selects nothing else

    // The archive folder takes no mark, so it offers none.
    const QModelIndex archive = run.indexOf(run.node(drive + "/Qvr Tray"));
    QVERIFY(!(archive.flags() & Qt::ItemIsUserCheckable));
    // The key is pressed with the archive folder current, so it is the node itself that refuses
    // the mark, not merely a missing check box.
    tree.setCurrentIndex(archive);
    QTest::keyClick(&tree, Qt::Key_Space);
    QVERIFY(!run.node(drive + "/Qvr Tray")->Marked);
    QCOMPARE(run.node(drive + "/Qvr Tray")->ImageIndex, kImageArchive);
}

void SpaceTreeTest::everyViewAndControlHasAnAccessibleName() {
    WindowFixture run;
    run.window().showHelp(100); // the help window comes when first asked for
    QStringList unnamed;
    for (QWidget* widget : run.window().findChildren<QWidget*>()) {
        // A QHeaderView is itself a QAbstractItemView and is left out by the second cast. The
        // other kinds are those a user works or reads directly; plain containers and labels may
        // stay unnamed. A new kind of control has to be added here, or its missing name goes
        // unnoticed.
        const bool control = (qobject_cast<QAbstractItemView*>(widget) != nullptr &&
                              qobject_cast<QHeaderView*>(widget) == nullptr) ||
                             qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<QProgressBar*>(widget) != nullptr ||
                             qobject_cast<QComboBox*>(widget) != nullptr ||
                             qobject_cast<QTextEdit*>(widget) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr ||
                             qobject_cast<QToolBar*>(widget) != nullptr ||
                             qobject_cast<QMenuBar*>(widget) != nullptr ||
                             qobject_cast<QStatusBar*>(widget) != nullptr ||
                             qobject_cast<MousePanel*>(widget) != nullptr ||
                             widget->objectName() == "pagQVR";
        // Offenders are collected instead of failing at the first, so one run reports all of them
        // by class and object name.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (control && (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty()))
            unnamed << widget->metaObject()->className() + QStringLiteral(" ") +
                           widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void SpaceTreeTest::thePageTabsAreThereForAScreenReader() {
    test::TempDir temp;
    WindowFixture run({temp.dir("drive")});
    TfrmQuilmar& window = run.window();
    window.btnScanClick();
    // No page is chosen after the scan, so Files is the selected tab throughout the loop.
    QAccessibleInterface* pages = QAccessible::queryAccessibleInterface(&window.pages());
    QCOMPARE(pages->role(), QAccessible::PageTabList);
    QStringList tabs;
    QAccessibleInterface* charts = nullptr;
    bool listReached = false;
    for (int i = 0; i < pages->childCount(); ++i) {
        QAccessibleInterface* child = pages->child(i);
        // child() and indexOfChild() must agree for every child, the tabs and what follows them,
        // since a screen reader moves by both.
        QCOMPARE(pages->indexOfChild(child), i);
        if (child->role() == QAccessible::PageTab) {
            tabs << child->text(QAccessible::Name);
            if (child->text(QAccessible::Name) == QStringLiteral("Charts"))
                charts = child;
            // tabs.back() is the name just added, so this requires the Files tab to be selected
            // and every other tab not to be.
            QCOMPARE(child->state().selected, tabs.back() == QStringLiteral("Files"));
        }
        // The pages stay reachable below the tabs, and the lists on them.
        for (QAccessibleInterface* at = child; at != nullptr && !listReached;
             at = at->childCount() > 0 ? at->child(0) : nullptr)
            listReached = at->object() == window.fileList(PageTag::Files);
    }
    // A mismatch ends the test here, which also keeps charts from being used while null: with both
    // names found, the loop has set it.
    QCOMPARE(tabs, (QStringList{"Files", "Charts"}));
    QVERIFY(listReached);
    // The tab is pressed through its accessible action alone, without mouse or keyboard, and the
    // window has to change its page just the same.
    charts->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window.activePage(), PageTag::Charts);
}

QTEST_MAIN(SpaceTreeTest)
#include "SpaceTreeTest.moc"
