// The file rows of the report lists on a real window: the Files page's rows and their
// texts, the column-click sort with its direction shared by all lists, the archive folder's
// captions and the blue rows of duplicates.
#include "WindowFixture.h"
#include "app/MainCommands.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "views/FileListModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"

#include <QAction>
#include <QBrush>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

using namespace vorsetta;
using vorsetta::test::setTimes;
using vorsetta::test::WindowFixture;

namespace {

// 2021-03-04 05:06:07 UTC and 2022-11-12 13:14:15 UTC.
constexpr time_t kWritten = 1614834367;
constexpr time_t kRead = 1668258855;

QStringList column(const FileListModel& model, int col) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(model.text(row, col));
    return texts;
}

void clickHeading(TEnhListView& list, int col) {
    QHeaderView* header = list.header();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class FileListTest : public QObject {
    Q_OBJECT
private slots:
    void filesPageRowsShowSizesAndDates();
    void columnClicksSortWithOneDirectionForAllLists();
    void archiveFolderShowsWhereItsFilesCameFrom();
    void duplicatesAreBlueButShadedByGroupInTheirOwnList();
    void largeSizesAndDatesOfAWiderLocaleAreNotCutShort();
    void columnsFitTheWidestShapedTexts();
};

void FileListTest::filesPageRowsShowSizesAndDates() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    setTimes(temp.file("drive/empty"), kRead, kWritten);
    setTimes(temp.file("drive/half", 1536), kRead, kWritten);
    setTimes(temp.file("drive/more", 1537), kRead, kWritten);
    setTimes(temp.file("drive/mega", 1048576), kRead, kWritten);
    WindowFixture run({drive});
    run.window().btnScanClick();
    const FileListModel& files = *run.window().fileModel(PageTag::Files);

    QCOMPARE(files.columnCount(), 5);
    QCOMPARE(column(files, 0), (QStringList{"empty", "half", "mega", "more"}));
    QCOMPARE(column(files, 1), (QStringList{"1 KB", "1 KB", "1,024 KB", "2 KB"}));
    QCOMPARE(files.text(0, 3), QStringLiteral(" 04/03/21 05:06"));
    QCOMPARE(files.text(0, 4), QStringLiteral(" 12/11/22"));
    // The creation date is the birth time where the file system keeps one: today, then.
    QVERIFY(QRegularExpression(QStringLiteral("^ \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$"))
                .match(files.text(0, 2))
                .hasMatch());
    QCOMPARE(files.data(files.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                 Qt::AlignRight,
             Qt::AlignRight);

    // "Name" holds the widest name; the others have their fixed widths.
    TEnhListView& list = *run.window().fileList(PageTag::Files);
    const QFontMetrics metrics(list.font());
    QVERIFY(list.columnWidth(0) >= metrics.horizontalAdvance(QStringLiteral("empty")) + 30);
    QCOMPARE(list.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("8.888.888 KB")) + 10);
    QCOMPARE(list.columnWidth(3), list.columnWidth(2));
    QCOMPARE(list.columnWidth(4), metrics.horizontalAdvance(QStringLiteral(" 22/22/22 ")) + 20);
}

void FileListTest::columnClicksSortWithOneDirectionForAllLists() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    temp.file("drive/b-small", 1024);
    temp.file("drive/a-mid", 500000);
    temp.file("drive/c-huge"); // 3 GiB, sparse
    QCOMPARE(::truncate((temp / "drive/c-huge").c_str(), off_t{3} << 30), 0);
    WindowFixture run({drive});
    run.window().btnScanClick();
    TEnhListView& list = *run.window().fileList(PageTag::Files);
    const FileListModel& files = *run.window().fileModel(PageTag::Files);
    QCOMPARE(column(files, 0), (QStringList{"a-mid", "b-small", "c-huge"}));

    // The first click of all is on the column last sorted by, 0: it turns the order round.
    clickHeading(list, 0);
    QCOMPARE(column(files, 0), (QStringList{"c-huge", "b-small", "a-mid"}));
    // Another column keeps the direction; the rows the user selected stay selected.
    list.selectionModel()->select(files.index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    clickHeading(list, 1);
    QCOMPARE(column(files, 0), (QStringList{"c-huge", "a-mid", "b-small"}));
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(files.text(selected[0].row(), 0), QStringLiteral("b-small"));
    clickHeading(list, 1);
    QCOMPARE(column(files, 0), (QStringList{"b-small", "a-mid", "c-huge"}));

    // Another list, filled as a hunt fills it: its first click on column 1 turns round the
    // direction the Files page left.
    Workspace& workspace = run.workspace();
    for (TFileInfo* file : run.node(drive)->Files)
        workspace.lsvGreatest.add(file);
    workspace.notifyRefilled(workspace.lsvGreatest);
    FileListModel& greatest = *run.window().fileModel(PageTag::Greatest);
    // The list fits its columns to the rows it was given, as every filler of a list asks.
    const TEnhListView& greatestList = *run.window().fileList(PageTag::Greatest);
    const QFontMetrics metrics(greatestList.font());
    QVERIFY(greatestList.columnWidth(0) >=
            metrics.horizontalAdvance(QStringLiteral("b-small")) + 30);
    QVERIFY(greatestList.columnWidth(5) >=
            metrics.horizontalAdvance(QString::fromStdString(drive)) + 15);
    QVERIFY(greatestList.columnWidth(1) >=
            metrics.horizontalAdvance(QStringLiteral("8.888.888 KB")) + 10);
    run.window().lsvZeroSizeColumnClick(greatest, 1);
    QCOMPARE(column(greatest, 0), (QStringList{"c-huge", "a-mid", "b-small"}));
    QCOMPARE(column(greatest, 5), QStringList(3, QString::fromStdString(drive)));
}

void FileListTest::archiveFolderShowsWhereItsFilesCameFrom() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    temp.file("drive/Qvr Tray/f.doc", 5);
    temp.file("drive/Qvr Tray/g.doc", 5);
    temp.text("drive/Qvr Tray/QvrTrayX.INI", "[QvrTray]\r\nf.doc=/home/user/letters/f.doc\r\n");
    WindowFixture run({drive});
    run.window().btnScanClick();
    run.window().tree().expandAll();
    TDirInfo& archive = *run.node(drive + "/Qvr Tray");
    run.clickLabel(archive);

    const FileListModel& files = *run.window().fileModel(PageTag::Files);
    QCOMPARE(column(files, 0), (QStringList{"/home/user/letters/f.doc", "g.doc"}));
    MainCommands& commands = run.window().commands();
    QVERIFY(commands.button(Command::Restore)->isEnabled());
    QVERIFY(!commands.button(Command::Archive)->isEnabled());
    QVERIFY(!commands.button(Command::Rename)->isEnabled());

    // A hunt's list shows the index like any other file.
    Workspace& workspace = run.workspace();
    for (TFileInfo* file : archive.Files)
        workspace.lsvTemporary.add(file);
    workspace.notifyRefilled(workspace.lsvTemporary);
    QVERIFY(column(*run.window().fileModel(PageTag::Temporary), 0).contains("QvrTrayX.INI"));

    // Back on the drive, the buttons follow the directory again.
    run.clickLabel(*run.node(drive));
    QVERIFY(!commands.button(Command::Restore)->isEnabled());
    QVERIFY(commands.button(Command::Rename)->isEnabled());
    QVERIFY(!commands.button(Command::Archive)->isEnabled()); // the drive holds no file
}

void FileListTest::duplicatesAreBlueButShadedByGroupInTheirOwnList() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    temp.file("drive/copy", 10);
    temp.file("drive/plain", 10);
    WindowFixture run({drive});
    run.window().btnScanClick();
    Workspace& workspace = run.workspace();
    TFileInfo* copy = run.node(drive)->Files[0]->Name.view() == "copy" ? run.node(drive)->Files[0]
                                                                       : run.node(drive)->Files[1];
    copy->IsDuplicate = true;
    run.window().FillFiles();
    const FileListModel& files = *run.window().fileModel(PageTag::Files);
    QCOMPARE(files.data(files.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
             QColor(0, 0, 255));
    QVERIFY(!files.data(files.index(1, 0), Qt::ForegroundRole).isValid());

    // In their own list the groups alternate instead: odd groups in the list's colours,
    // even ones on the button face.
    TFileInfo* plain =
        copy == run.node(drive)->Files[0] ? run.node(drive)->Files[1] : run.node(drive)->Files[0];
    copy->DupGroup = 11;
    plain->DupGroup = 12;
    workspace.lsvDoppi.add(copy, 11);
    workspace.lsvDoppi.add(plain, 12);
    workspace.notifyRefilled(workspace.lsvDoppi);
    const FileListModel& doppi = *run.window().fileModel(PageTag::Duplicates);
    QCOMPARE(doppi.text(0, 0), QStringLiteral("00011  copy"));
    QCOMPARE(doppi.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral(" Dimension"));
    for (const int role : {int(Qt::ForegroundRole), int(Qt::BackgroundRole)})
        QVERIFY(!doppi.data(doppi.index(0, 0), role).isValid());
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(doppi.data(doppi.index(1, 3), Qt::BackgroundRole).value<QBrush>().color(),
             palette.color(QPalette::Button));
    QCOMPARE(doppi.data(doppi.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(),
             palette.color(QPalette::ButtonText));
}

void FileListTest::largeSizesAndDatesOfAWiderLocaleAreNotCutShort() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    setTimes(temp.file("drive/file"), kRead, kWritten);
    WindowFixture run({drive});
    run.window().btnScanClick();
    // Four-digit years and a twelve-hour clock, as in the United States.
    UserLocale wide = WindowFixture::fixedLocale();
    wide.ShortDateFormat = "%m/%d/%Y";
    wide.ShortTimeFormat = "%I:%M %p";
    FileListModel::Columns columns;
    columns.Path = false;
    FileListModel files(run.workspace(), run.workspace().lsvFiles, columns, wide);
    TEnhListView list;
    list.setFileModel(&files);
    list.fillFromDirectory(*run.node(drive));

    QCOMPARE(files.text(0, 3), QStringLiteral(" 03/04/2021 05:06 AM"));
    // A file of 20 GiB has a size text wider than the sample's.
    run.node(drive)->Files[0]->Size = std::uint64_t{20} << 30;
    list.fillFromDirectory(*run.node(drive));
    QCOMPARE(files.text(0, 1), QStringLiteral("20,971,520 KB"));
    const QFontMetrics metrics(list.font());
    QVERIFY(list.columnWidth(3) >= metrics.horizontalAdvance(files.text(0, 3)) + 10);
    QCOMPARE(list.columnWidth(2), list.columnWidth(3));
    QVERIFY(list.columnWidth(4) >= metrics.horizontalAdvance(files.text(0, 4)) + 20);
    QVERIFY(list.columnWidth(1) >= metrics.horizontalAdvance(files.text(0, 1)) + 10);
}

void FileListTest::columnsFitTheWidestShapedTexts() {
    // The widest name and path are not plain ASCII: they are the ones shaped after the sums,
    // and the columns take exactly their widths.
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    const std::string wide =
        "\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6\u00c6";
    const std::string folder = temp.dir("drive/\u00d8resund-" + wide);
    temp.file("drive/iii", 10);
    temp.file("drive/" + wide, 20);
    temp.file("drive/\u00d8resund-" + wide + "/x", 30);
    WindowFixture run({drive});
    run.window().btnScanClick();
    Workspace& workspace = run.workspace();
    for (const TDirInfo* dir : {run.node(drive), run.node(folder)})
        for (TFileInfo* file : dir->Files)
            workspace.lsvGreatest.add(file);
    workspace.notifyRefilled(workspace.lsvGreatest);

    const TEnhListView& list = *run.window().fileList(PageTag::Greatest);
    const QFontMetrics metrics(list.font());
    QCOMPARE(list.columnWidth(0), metrics.horizontalAdvance(QString::fromStdString(wide)) + 30);
    QCOMPARE(list.columnWidth(5), metrics.horizontalAdvance(QString::fromStdString(folder)) + 15);
}

QTEST_MAIN(FileListTest)
#include "FileListTest.moc"
