// The file operations on a real window: marking by the mark area and the keys, deleting from
// a result page, the rename box, archive and restore with the tree's archive node, a drop
// onto the tree, the context menu's actions and opening a file by a double click.
#include "WindowFixture.h"
#include "app/ItemProp.h"
#include "app/MainCommands.h"
#include "controls/TPageControl.h"
#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "platform/UserLocale.h"
#include "support/Environment.h"
#include "support/ModelLookup.h"
#include "views/FileListModel.h"
#include "views/GroupListView.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "views/TfrmPopList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include <climits>
#include <filesystem>
#include <memory>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

namespace fs = std::filesystem;

// A folder of files scanned in a window, with a private trash.
struct Session {
    test::TempDir temp;
    test::Environment env;
    std::string drive;
    std::unique_ptr<WindowFixture> run;

    explicit Session(const std::vector<std::string>& files) {
        env.set("XDG_DATA_HOME", (temp / "data").c_str());
        drive = temp.dir("drive");
        for (const std::string& file : files)
            temp.text("drive/" + file, "content of " + file);
        run = std::make_unique<WindowFixture>(std::vector<std::string>{drive});
        run->window().btnScanClick();
    }
    TfrmQuilmar& window() { return run->window(); }
    Workspace& ws() { return run->workspace(); }
    test::ScriptedPrompter& prompts() { return run->prompter(); }
    TFileInfo* file(const std::string& name) {
        return test::fileAt(ws().Model, drive + "/" + name);
    }

    // Puts `names` on the result page `tag` as a hunt would, and shows the page.
    void fillPage(PageTag tag, const std::vector<std::string>& names) {
        ReportList& list = *ws().reportList(tag);
        list.clear();
        for (const std::string& name : names)
            list.add(file(name));
        ws().notifyRefilled(list);
        ws().showPage(tag);
        activate(tag);
    }
    void activate(PageTag tag) { window().pages().setCurrentWidget(window().pageWidget(tag)); }

    TEnhListView& list(PageTag tag) { return *window().fileList(tag); }
    QPoint rowPoint(PageTag tag, int row, int x) {
        TEnhListView& view = list(tag);
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        return {x, rect.center().y()};
    }
    void press(PageTag tag, int row, int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(list(tag).viewport(), button, {}, rowPoint(tag, row, x));
        QTest::mouseRelease(list(tag).viewport(), button, {}, rowPoint(tag, row, x));
    }
    QStringList names(PageTag tag) {
        QStringList result;
        const FileListModel& model = *window().fileModel(tag);
        for (int row = 0; row < model.rowCount(); ++row)
            result.push_back(model.text(row, FileListModel::NameColumn));
        return result;
    }
};

} // namespace

class FileOpsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aDeleteFromGreatestTakesTheFileFromEveryPage();
    void afterAHuntBothPresentationsFollowTheDeletes();
    void theCommandsActOnThePresentationThePageShows();
    void theRenameBoxRenamesTheMarkedFile();
    void archiveAddsTheTrayNodeAndRestoreBringsTheFileBack();
    void aDropOnANodeMovesTheSelectedRows();
    void theTreesDeleteKeyTrashesTheSelectedFolder();
    void theContextMenuCopiesThePathAndShowsProperties();
    void aDoubleClickOpensTheFocusedFile();
};

void FileOpsWindowTest::aDeleteFromGreatestTakesTheFileFromEveryPage() {
    Session s({"big.dat", "small.txt"});
    s.fillPage(PageTag::Greatest, {"big.dat", "small.txt"});
    s.fillPage(PageTag::Temporary, {"big.dat"});
    s.activate(PageTag::Greatest);
    QVERIFY(s.window().commands().button(Command::Delete)->isEnabled());

    // A press at x = 17 is past the mark area; at 16 it toggles the mark.
    s.press(PageTag::Greatest, 0, 17);
    QVERIFY(!s.ws().lsvGreatest[0].Marked);
    s.press(PageTag::Greatest, 0, 16);
    QVERIFY(s.ws().lsvGreatest[0].Marked);
    QVERIFY(!s.window()
                 .fileModel(PageTag::Greatest)
                 ->data(s.window().fileModel(PageTag::Greatest)->index(0, 0), Qt::DecorationRole)
                 .isNull());

    s.prompts().script(true);
    s.list(PageTag::Greatest).setFocus();
    QTest::keyClick(&s.list(PageTag::Greatest), Qt::Key_Delete);
    QCOMPARE(s.prompts().texts(QStringLiteral("yesno")),
             QStringList{
                 QStringLiteral("I will delete 1 files for a total of 18 bytes. Are you sure ?")});
    QCOMPARE(s.names(PageTag::Greatest), QStringList{QStringLiteral("small.txt")});
    QCOMPARE(s.window().fileModel(PageTag::Temporary)->rowCount(), 0);
    QCOMPARE(s.names(PageTag::Files), QStringList{QStringLiteral("small.txt")});
    QVERIFY(!fs::exists(s.drive + "/big.dat"));
    QVERIFY(fs::exists(s.temp / "data/Trash/files/big.dat"));
    QCOMPARE(s.ws().FRescuedBytes, 18U);
}

// Paths of the files of the rows of page `tag`.
QStringList shownPaths(TfrmQuilmar& window, PageTag tag) {
    QStringList paths;
    for (const ReportList::Row& row : window.fileModel(tag)->list())
        paths.push_back(QString::fromStdString(filePath(*row.File)));
    return paths;
}

void FileOpsWindowTest::afterAHuntBothPresentationsFollowTheDeletes() {
    Session s({});
    for (const char* dir : {"x", "y", "z"})
        s.temp.text("drive/" + std::string(dir) + "/three.dat", std::string(50000, 'q'));
    for (const char* dir : {"p", "q"})
        s.temp.text("drive/" + std::string(dir) + "/two.bin", std::string(40000, 'r'));
    s.window().btnScanClick();
    s.ws().FTmpDir = s.ws().FTempDir = s.drive + "/tmp/";
    s.window().Hunt();
    const QString x = QString::fromStdString(s.drive + "/x/three.dat");
    const QString p = QString::fromStdString(s.drive + "/p/two.bin");
    QCOMPARE(s.window().fileModel(PageTag::Duplicates)->rowCount(), 5);

    // Two deletes from Duplicates: one of a group of three, one of a group of two.
    s.activate(PageTag::Duplicates);
    for (const QString& path : {x, p}) {
        const auto row = shownPaths(s.window(), PageTag::Duplicates).indexOf(path);
        QVERIFY(row >= 0);
        s.press(PageTag::Duplicates, static_cast<int>(row), 4);
    }
    // Mark clicks are no clicks of the row: no pop-up of the copies; an ordinary click shows it.
    QVERIFY(!s.window().popList().isVisible());
    s.press(PageTag::Duplicates, 1, 60);
    QVERIFY(s.window().popList().isVisible());
    s.window().popList().hide();
    s.prompts().script(true);
    s.window().mnuDeleteClick();
    for (const PageTag tag : {PageTag::Greatest, PageTag::Duplicates, PageTag::SameName}) {
        QVERIFY(!shownPaths(s.window(), tag).contains(x));
        QVERIFY(!shownPaths(s.window(), tag).contains(p));
    }
    // The pair's other file is no duplicate any more; the two left of three still are.
    QStringList left = shownPaths(s.window(), PageTag::Duplicates);
    left.sort();
    QCOMPARE(left, (QStringList{QString::fromStdString(s.drive + "/y/three.dat"),
                                QString::fromStdString(s.drive + "/z/three.dat")}));
    QVERIFY(!s.file("q/two.bin")->IsDuplicate);

    // The old-style list: a checked line is deleted and stays, red and unchecked.
    s.ws().Options.OldStyleList = true;
    s.window().Hunt();
    s.activate(PageTag::Duplicates);
    GroupListView& lines = *s.window().groupView(PageTag::Duplicates);
    QVERIFY(!lines.isHidden());
    QCOMPARE(lines.count(), 2);
    TFileInfo* first = lines.ItemData(0);
    const std::string firstPath = filePath(*first);
    lines.setCurrentIndex(lines.model()->index(0, 0));
    s.window().mnuMarkClick();
    QCOMPARE(lines.ItemState(0), std::uint8_t(kItemChecked));
    s.prompts().script(true);
    s.window().mnuDeleteClick();
    QVERIFY(!fs::exists(firstPath));
    QCOMPARE(lines.count(), 2);
    QCOMPARE(lines.ItemData(0), nullptr);
    QCOMPARE(lines.ItemState(0), std::uint8_t(kItemUnchecked));
    QCOMPARE(lines.ItemFontColor(0), kColorRed);
}

void FileOpsWindowTest::theCommandsActOnThePresentationThePageShows() {
    Session s({"a.dat", "b.dat"});
    s.fillPage(PageTag::Duplicates, {"a.dat", "b.dat"});
    // The option is switched after a hunt of report lists: the page shows them until the next
    // hunt, and the commands act on what it shows, as its Delete key and Save List do.
    s.ws().Options.OldStyleList = true;
    s.press(PageTag::Duplicates, 0, 4);
    TEnhListView& list = s.list(PageTag::Duplicates);
    list.setCurrentIndex(list.model()->index(1, 1));
    s.window().commands().button(Command::Mark)->trigger();
    QVERIFY(s.ws().lsvDoppi[1].Marked);
    s.prompts().script(true);
    s.window().commands().button(Command::Delete)->trigger();
    QCOMPARE(s.prompts().texts(QStringLiteral("yesno")).size(), 1);
    QVERIFY(!fs::exists(s.drive + "/a.dat") && !fs::exists(s.drive + "/b.dat"));
    QCOMPARE(s.window().fileModel(PageTag::Duplicates)->rowCount(), 0);
}

void FileOpsWindowTest::theRenameBoxRenamesTheMarkedFile() {
    Session s({"old.txt", "other.txt"});
    s.activate(PageTag::Files);
    s.list(PageTag::Files).setFocus();
    s.list(PageTag::Files).setCurrentIndex(s.window().fileModel(PageTag::Files)->index(0, 0));
    QTest::keyClick(&s.list(PageTag::Files), Qt::Key_Space); // Space marks the selected row
    QVERIFY(s.ws().lsvFiles[0].Marked);
    // The selection stays, so a second Space takes the mark off again.
    QTest::keyClick(&s.list(PageTag::Files), Qt::Key_Space);
    QVERIFY(!s.ws().lsvFiles[0].Marked);
    QTest::keyClick(&s.list(PageTag::Files), Qt::Key_Space);

    s.prompts().script(std::optional<QString>(QStringLiteral("new.txt")));
    s.window().commands().button(Command::Rename)->trigger();
    QCOMPARE(s.prompts().texts(QStringLiteral("text")),
             QStringList{QStringLiteral("Rename: From: old.txt  To:")});
    QVERIFY(fs::exists(s.drive + "/new.txt"));
    QVERIFY(!s.ws().lsvFiles[0].Marked);
    QVERIFY(s.names(PageTag::Files).contains(QStringLiteral("new.txt")));

    // A name that is no UTF-8 shows with replacement marks; accepted as shown, it is left
    // alone rather than renamed to the marks.
    const std::string raw = "b\xe9"
                            "d.txt";
    s.temp.text("drive/" + raw, "latin-1");
    s.window().btnScanClick();
    s.ws().lsvFiles.clear();
    s.ws().lsvFiles.add(s.file(raw));
    s.ws().lsvFiles.setMarked(0, true);
    s.prompts().script(std::optional<QString>(QString::fromUtf8(raw)));
    s.window().btnRenameClick();
    QVERIFY(fs::exists(s.drive + "/" + raw));
    QCOMPARE(s.ws().lsvFiles[0].File->Name.view(), raw);
}

void FileOpsWindowTest::archiveAddsTheTrayNodeAndRestoreBringsTheFileBack() {
    Session s({"keep.doc"});
    TDirInfo* root = s.run->node(s.drive);
    const int before = s.window().treeModel().rowCount(s.run->indexOf(root));
    s.ws().lsvFiles.setMarked(0, true);
    s.window().commands().menuItem(Command::Archive)->trigger();
    QVERIFY(fs::exists(s.drive + "/Qvr Tray/Qvr1"));
    QCOMPARE(s.window().treeModel().rowCount(s.run->indexOf(root)), before + 1);
    TDirInfo* tray = s.run->node(s.drive + "/Qvr Tray");
    QVERIFY(tray != nullptr && tray->IsArchive);

    // The archive folder's Files page: Restore on, Archive and Rename off.
    s.window().tree().setCurrentIndex(s.run->indexOf(tray));
    QVERIFY(s.window().commands().button(Command::Restore)->isEnabled());
    QVERIFY(!s.window().commands().button(Command::Archive)->isEnabled());
    QCOMPARE(s.names(PageTag::Files), QStringList{QString::fromStdString(s.drive + "/keep.doc")});
    s.ws().lsvFiles.setMarked(0, true);
    s.window().commands().button(Command::Restore)->trigger();
    QVERIFY(fs::exists(s.drive + "/keep.doc"));
    QCOMPARE(s.window().fileModel(PageTag::Files)->rowCount(), 0);
}

void FileOpsWindowTest::aDropOnANodeMovesTheSelectedRows() {
    Session s({"a.txt", "b.txt", "sub/c.txt"});
    s.fillPage(PageTag::Greatest, {"a.txt", "b.txt"});
    TDirInfo* sub = s.run->node(s.drive + "/sub");
    TDirInfo* tray = nullptr;
    TEnhListView& greatest = s.list(PageTag::Greatest);
    greatest.selectAll();
    s.window().tree().setCurrentIndex(s.run->indexOf(s.run->node(s.drive)));

    QVERIFY(s.window().treSpaceDragOver(sub, &greatest));
    QVERIFY(!s.window().treSpaceDragOver(sub, &s.window().tree())); // not a list
    QVERIFY(!s.window().treSpaceDragOver(tray, &greatest));
    // The broken links list is no drag source.
    QVERIFY(!s.window().treSpaceDragOver(sub, &s.list(PageTag::BrokenLinks)));
    // Beside a node's label is no node.
    THETreeView& tree = s.window().tree();
    const QModelIndex subIndex = s.run->indexOf(sub);
    tree.scrollTo(subIndex);
    const QRect item = tree.visualRect(subIndex);
    const int labelEnd = item.left() + tree.iconRect(subIndex).width() + 8 +
                         QFontMetrics(tree.font()).horizontalAdvance(QStringLiteral("sub"));
    QCOMPARE(tree.nodeAt(QPoint(item.left() + 2, item.center().y())), subIndex);
    QCOMPARE(tree.nodeAt(QPoint(item.left() - tree.indentation() + 2, item.center().y())),
             subIndex); // the expand button
    QVERIFY(!tree.nodeAt(QPoint(labelEnd + 4, item.center().y())).isValid());

    s.window().treSpaceDragDrop(*sub, &greatest);
    QVERIFY(fs::exists(s.drive + "/sub/a.txt"));
    QVERIFY(fs::exists(s.drive + "/sub/b.txt"));
    QCOMPARE(s.window().fileModel(PageTag::Greatest)->text(0, FileListModel::PathColumn),
             QString::fromStdString(s.drive + "/sub"));
    QCOMPARE(s.ws().lsvGreatest[0].File->Dir, sub);

    // A line of a group list drops its file the same way; a line whose file is gone says so.
    GroupListView lines(s.ws(), PageTag::Duplicates, &s.window());
    s.ws().lstDoppi.add("gone", kColorSilver, nullptr);
    s.ws().lstDoppi.add("c", kColorSilver, s.file("sub/c.txt"));
    s.ws().notifyRefilled(s.ws().lstDoppi);
    QVERIFY(s.window().treSpaceDragOver(s.run->node(s.drive), &lines));
    lines.setCurrentIndex(lines.model()->index(1, 0));
    s.window().treSpaceDragDrop(*s.run->node(s.drive), &lines);
    QVERIFY(fs::exists(s.drive + "/c.txt"));
    lines.setCurrentIndex(lines.model()->index(0, 0));
    s.window().treSpaceDragDrop(*s.run->node(s.drive), &lines);
    QCOMPARE(s.prompts().texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Sorry cannot move a deleted file: gone")});
}

void FileOpsWindowTest::theTreesDeleteKeyTrashesTheSelectedFolder() {
    Session s({"keep/sub/k.txt", "old/a.txt", "old/deep/b.txt"});
    THETreeView& tree = s.window().tree();
    TDirInfo* root = s.run->node(s.drive);
    TDirInfo* keep = s.run->node(s.drive + "/keep");
    tree.expand(s.run->indexOf(root));
    tree.expand(s.run->indexOf(keep));
    tree.setCurrentIndex(s.run->indexOf(s.run->node(s.drive + "/old")));
    tree.setFocus();
    s.prompts().script(true);
    QTest::keyClick(&tree, Qt::Key_Delete);
    QVERIFY(fs::exists(s.temp / "data/Trash/files/old/deep/b.txt"));
    QVERIFY(s.run->node(s.drive + "/old") == nullptr);
    QCOMPARE(s.window().treeModel().rowCount(s.run->indexOf(root)), 1);
    QVERIFY(tree.isExpanded(s.run->indexOf(root))); // the tree keeps its shape
    QVERIFY(tree.isExpanded(s.run->indexOf(keep)));
    // The root itself is refused, with the reason.
    tree.setCurrentIndex(s.run->indexOf(root));
    QTest::keyClick(&tree, Qt::Key_Delete);
    QCOMPARE(s.prompts().texts(QStringLiteral("message")).size(), 1);
    QVERIFY(fs::exists(s.drive + "/keep/sub/k.txt"));
}

void FileOpsWindowTest::theContextMenuCopiesThePathAndShowsProperties() {
    Session s({"report.txt"});
    s.activate(PageTag::Files);
    s.press(PageTag::Files, 0, 40, Qt::RightButton);
    auto* menu = s.window().findChild<QMenu*>(QStringLiteral("mnuItem"));
    QVERIFY(menu != nullptr && menu->isVisible());
    const QString path = QString::fromStdString(s.drive + "/report.txt");
    menu->findChild<QAction*>(QStringLiteral("mnuItemCopyPath"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), path);

    QString shownPath;
    QString shownSize;
    s.prompts().script(test::ScriptedPrompter::DialogScript([&](QDialog& dialog) {
        auto& properties = static_cast<TfrmProperties&>(dialog);
        shownPath = properties.value(QStringLiteral("Path"));
        shownSize = properties.value(QStringLiteral("Size"));
        return 1;
    }));
    menu->findChild<QAction*>(QStringLiteral("mnuItemProperties"))->trigger();
    QCOMPARE(shownPath, path);
    QCOMPARE(shownSize, QStringLiteral("21 bytes"));
    menu->close();

    // A right click on a node shows the folder's menu; its Open goes through the window's
    // opener, as a double click does. A path that is gone gets no menu.
    QList<QUrl> opened;
    s.run->setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    s.run->open();
    s.window().btnScanClick();
    s.window().treSpaceContextMenu(*s.run->node(s.drive), {});
    menu = s.window().findChild<QMenu*>(QStringLiteral("mnuItem"));
    QVERIFY(menu != nullptr && menu->isVisible());
    menu->findChild<QAction*>(QStringLiteral("mnuItemOpen"))->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(s.drive))});
    QVERIFY(buildItemMenu(s.drive + "/gone", {}) == nullptr);

    // A file deeper than PATH_MAX, as a scan lists it, has its menu and its properties too.
    const std::string deep = s.temp.deepText("drive/deep", PATH_MAX + 100, "far.txt", "far");
    const std::unique_ptr<QMenu> deepMenu(buildItemMenu(deep, {}));
    QVERIFY(deepMenu != nullptr);
    const TfrmProperties far(deep, UserLocale());
    QCOMPARE(far.value(QStringLiteral("Type")), QStringLiteral("File"));
    QCOMPARE(far.value(QStringLiteral("Size")), QStringLiteral("3 bytes"));
}

void FileOpsWindowTest::aDoubleClickOpensTheFocusedFile() {
    Session s({"open.me"});
    QList<QUrl> opened;
    s.run->setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return false; // nothing could open it: the window says so
    });
    s.run->open();
    s.window().btnScanClick();
    s.activate(PageTag::Files);
    QTest::mouseDClick(s.list(PageTag::Files).viewport(), Qt::LeftButton, {},
                       s.rowPoint(PageTag::Files, 0, 40));
    const QString path = QString::fromStdString(s.drive + "/open.me");
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(s.prompts().texts(QStringLiteral("error")),
             QStringList{QStringLiteral("No program could open ") + path});
}

QTEST_MAIN(FileOpsWindowTest)
#include "FileOpsWindowTest.moc"
