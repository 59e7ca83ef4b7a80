// The Scan command as the window runs it, the tree it leaves, marking by the icons and the
// status texts of a selected directory or drive.
#include "WindowFixture.h"
#include "app/MainCommands.h"
#include "controls/TAnimazione.h"
#include "controls/TPageControl.h"
#include "model/TDirInfo.h"
#include "platform/DiskFreeSpace.h"
#include "views/FileListModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"

#include <QAction>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

// drive/a.txt, drive/b.bin, drive/sub with three files of 1.5 MB in all and an empty
// folder deep, and the archive folder "Qvr Tray" with one file and its index.
std::string makeDrive(test::TempDir& temp) {
    const std::string drive = temp.dir("drive");
    temp.file("drive/a.txt", 100);
    temp.file("drive/b.bin", 1537);
    temp.file("drive/sub/one", 1048576);
    temp.file("drive/sub/two", 262144);
    temp.file("drive/sub/three", 262144);
    temp.dir("drive/sub/deep");
    temp.file("drive/Qvr Tray/f.doc", 5);
    temp.text("drive/Qvr Tray/QvrTrayX.INI", "[QvrTray]\r\nf.doc=/home/user/f.doc\r\n");
    return drive;
}

// What the window showed while a scan ran, looked at whenever it processed its events.
struct ScanSample {
    QString Step;
    bool Animated;
    bool PagesHidden;
    bool ScanEnabled;
    bool TreeEnabled;
};

QString megabytes(std::uint64_t bytes) {
    return QLocale(QLocale::English).toString(double(bytes) / 1048576, 'f', 1);
}

} // namespace

class ScanTest : public QObject {
    Q_OBJECT
private slots:
    void scanShowsItsStepsThenTheTreeAndTheFilesPage();
    void withNoDriveTickedTheScanOnlySaysSo();
    void aRootThatCannotBeListedIsNamedAndLeftUnscanned();
    void iconClicksInvertTheSubtreeButNeverTheArchiveFolder();
    void statusTellsTheTotalsOfADirectoryAndOfADrive();
    void closingDuringAScanEndsTheWalkAndCloses();
};

void ScanTest::scanShowsItsStepsThenTheTreeAndTheFilesPage() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TfrmQuilmar& window = run.window();

    std::vector<ScanSample> samples;
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, [&] {
        if (run.workspace().FScanning)
            samples.push_back(
                {window.statusText(1), window.animation().active(), window.pages().isHidden(),
                 window.commands().button(Command::Scan)->isEnabled(), window.tree().isEnabled()});
    });
    sampler.start();
    window.commands().button(Command::Scan)->trigger();
    sampler.stop();

    // The steps in order, each seen while the window was locked.
    QStringList steps;
    for (const ScanSample& sample : samples) {
        if (steps.isEmpty() || steps.back() != sample.Step)
            steps.push_back(sample.Step);
        QVERIFY(sample.Animated);
        QVERIFY(sample.PagesHidden);
        QVERIFY(!sample.ScanEnabled);
        QVERIFY(!sample.TreeEnabled);
    }
    QCOMPARE(steps, (QStringList{"Freeing memory", "Scanning files", "Sorting"}));

    QCOMPARE(window.statusText(0), QStringLiteral("7"));
    QCOMPARE(window.statusText(1), QStringLiteral("Done"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\(Time elapsed: 00:00:\\d\\d\\)$"))
                .match(window.statusText(2))
                .hasMatch());
    QCOMPARE(run.workspace().FFileCount, 7);

    // The tree: the drive, scanned and ticked, its folders in text order, the drive selected.
    const auto& roots = run.workspace().Model.Roots;
    QCOMPARE(roots.size(), std::size_t{1});
    QVERIFY(roots[0]->Text.starts_with(drive + " "));
    QCOMPARE(int(roots[0]->ImageIndex), int(kImageDriveMarked));
    QCOMPARE(roots[0]->Children.size(), std::size_t{2});
    QCOMPARE(roots[0]->Children[0]->Text, std::string("Qvr Tray"));
    QCOMPARE(roots[0]->Children[1]->Text, std::string("sub"));
    QCOMPARE(window.selectedNode(), roots[0].get());
    QVERIFY(window.tree().isEnabled());

    // The Files page shows the drive's own files; the pages are back.
    QVERIFY(!window.pages().isHidden());
    QVERIFY(!window.animation().isVisible());
    QCOMPARE(window.activePage(), PageTag::Files);
    QVERIFY(window.tabShown(PageTag::Files));
    QCOMPARE(window.fileModel(PageTag::Files)->rowCount(), 2);
    QCOMPARE(window.fileModel(PageTag::Files)->text(0, 0), QStringLiteral("a.txt"));
    QCOMPARE(window.fileModel(PageTag::Files)->text(1, 0), QStringLiteral("b.bin"));

    MainCommands& commands = window.commands();
    for (const Command on :
         {Command::Hunt, Command::Scan, Command::Mark, Command::Delete, Command::Archive,
          Command::Rename, Command::Print, Command::List, Command::Options})
        QVERIFY(commands.button(on)->isEnabled());
    QVERIFY(!commands.button(Command::Stop)->isEnabled());
    QVERIFY(!commands.menuItem(Command::Stop)->isEnabled());
    QVERIFY(!commands.button(Command::Restore)->isEnabled());
}

void ScanTest::aRootThatCannotBeListedIsNamedAndLeftUnscanned() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    const std::string gone = temp.dir("gone");
    WindowFixture run({drive, gone});
    // The folder goes away after it was put in the tree; the other root is scanned as usual.
    ::rmdir(gone.c_str());
    run.window().btnScanClick();
    QCOMPARE(run.prompter().texts("message"),
             QStringList{
                 QString::fromStdString("These folders could not be read and were not scanned:\n" +
                                        gone + ": No such file or directory")});
    QVERIFY(run.node(drive) != nullptr && run.node(drive)->Scanned);
    QVERIFY(run.node(gone) == nullptr || !run.node(gone)->Scanned);
}

void ScanTest::withNoDriveTickedTheScanOnlySaysSo() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    TDirInfo* placeholder = run.workspace().Model.Roots[0].get();
    run.clickIcon(*placeholder);
    QVERIFY(!placeholder->Marked);

    run.window().btnScanClick();
    QCOMPARE(run.prompter().texts("message"),
             QStringList{"Please check at least one Drive to scan"});
    QCOMPARE(run.workspace().Model.Roots[0].get(), placeholder);
    QVERIFY(!placeholder->Scanned);
    QVERIFY(run.window().pages().isHidden());
    QVERIFY(run.window().commands().button(Command::Scan)->isEnabled());
}

void ScanTest::iconClicksInvertTheSubtreeButNeverTheArchiveFolder() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    run.window().btnScanClick();
    run.window().tree().expandAll();
    TDirInfo& root = *run.node(drive);
    TDirInfo& sub = *run.node(drive + "/sub");
    TDirInfo& deep = *run.node(drive + "/sub/deep");
    TDirInfo& archive = *run.node(drive + "/Qvr Tray");
    const auto images = [&] {
        return QList<int>{root.ImageIndex, sub.ImageIndex, deep.ImageIndex, archive.ImageIndex};
    };
    const auto marks = [&] {
        return QList<bool>{root.Marked, sub.Marked, deep.Marked, archive.Marked};
    };
    QCOMPARE(images(), (QList<int>{3, 1, 1, 4}));
    run.workspace().FChartsStale = false;

    run.clickIcon(deep);
    QCOMPARE(images(), (QList<int>{3, 1, 0, 4}));
    QVERIFY(run.workspace().FChartsStale); // the Files page is on show, not the Charts

    // The drive's click inverts every mark below it, each on its own.
    run.clickIcon(root);
    QCOMPARE(images(), (QList<int>{2, 0, 1, 4}));
    QCOMPARE(marks(), (QList<bool>{false, false, true, false}));
    run.clickIcon(root);
    QCOMPARE(images(), (QList<int>{3, 1, 0, 4}));
    QCOMPARE(marks(), (QList<bool>{true, true, false, false}));

    // The archive folder's own icon does not mark it either.
    run.clickIcon(archive);
    QCOMPARE(int(archive.ImageIndex), int(kImageArchive));
    QVERIFY(!archive.Marked);

    // A click on the label selects and marks nothing.
    run.clickLabel(sub);
    QCOMPARE(run.window().selectedNode(), &sub);
    QCOMPARE(images(), (QList<int>{3, 1, 0, 4}));

    // A double click on an icon, the habit of opening a folder, is two presses on it: every
    // mark comes back as it was, and the folder closes.
    QVERIFY(run.window().tree().isExpanded(run.indexOf(&sub)));
    run.doubleClickIcon(sub);
    QCOMPARE(images(), (QList<int>{3, 1, 0, 4}));
    QVERIFY(!run.window().tree().isExpanded(run.indexOf(&sub)));
}

void ScanTest::statusTellsTheTotalsOfADirectoryAndOfADrive() {
    test::TempDir temp;
    const std::string drive = makeDrive(temp);
    WindowFixture run({drive});
    run.window().btnScanClick();
    run.window().tree().expandAll();

    run.clickLabel(*run.node(drive + "/sub"));
    QCOMPARE(run.window().statusText(1), QStringLiteral("Directory Size: 1.5MB - Files: 3"));
    // The Files page follows the selection.
    QCOMPARE(run.window().fileModel(PageTag::Files)->rowCount(), 3);

    run.clickLabel(*run.node(drive));
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::int32_t cluster = 0;
    QVERIFY(BKGetDiskFreeSpace(drive, total, free, cluster));
    // Free space is live and other programs write meanwhile: only its form is checked.
    const QRegularExpression form(QStringLiteral("^Tot:%1MB   Free:[\\d,]+\\.\\dMB   Cluster:%2$")
                                      .arg(QRegularExpression::escape(megabytes(total)))
                                      .arg(cluster));
    QVERIFY2(form.match(run.window().statusText(1)).hasMatch(),
             qPrintable(run.window().statusText(1)));
}

void ScanTest::closingDuringAScanEndsTheWalkAndCloses() {
    test::TempDir temp;
    const std::string drive = temp.dir("drive");
    constexpr int kFolders = 20000;
    for (int i = 0; i < kFolders; ++i)
        temp.dir("drive/" + std::to_string(i % 100) + "/" + std::to_string(i));
    WindowFixture run({drive});
    bool asked = false;
    bool closedAtOnce = true;
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, [&] {
        if (asked || run.window().statusText(1) != QStringLiteral("Scanning files"))
            return;
        asked = true;
        closedAtOnce = run.close();
    });
    closer.start();
    run.window().commands().button(Command::Scan)->trigger();
    closer.stop();

    QVERIFY(asked);
    QVERIFY(!closedAtOnce);
    QVERIFY(!run.window().isVisible());
    QVERIFY(!run.workspace().FScanning);
    // The walk ended where it was, long before the last folder.
    QVERIFY(run.workspace().Model.directoryCount() < std::size_t{kFolders});
    QVERIFY(run.stored("Position", "Width").has_value()); // closed as usual
}

QTEST_MAIN(ScanTest)
#include "ScanTest.moc"
