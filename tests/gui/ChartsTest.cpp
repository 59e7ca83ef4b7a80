// The Charts page of the real window over a scanned folder: the statistic list and what
// rebuilds it, the double clicks that walk the tree, the chart tool bar, and the pictures it
// copies and saves, read back by real readers.
#include "WindowFixture.h"
#include "app/ChartsPage.h"
#include "controls/TChart.h"
#include "controls/TPageControl.h"
#include "hunt/DuplicatePhase.h"
#include "hunt/HuntContext.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"
#include "support/Environment.h"
#include "support/RunProcess.h"
#include "views/THETreeView.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace vorsetta;
using vorsetta::test::WindowFixture;

namespace {

// drive/ with big/ (two copies of 60000 bytes, one in big/inner/, and 30000 bytes more in
// big/inner/deep/), small/ (3000 bytes) and a file of its own, scanned, with the Charts page
// not yet shown.
struct ChartsRun {
    test::TempDir temp;
    std::string drive = temp.dir("drive");
    std::unique_ptr<WindowFixture> run;

    ChartsRun() {
        temp.file("drive/big/copy", 60000);
        temp.file("drive/big/inner/copy", 60000);
        temp.file("drive/big/inner/deep/unique", 30000, 'u');
        temp.file("drive/small/one.txt", 3000);
        temp.file("drive/own.doc", 20000);
        run = std::make_unique<WindowFixture>(std::vector<std::string>{drive});
        window().btnScanClick();
    }
    TfrmQuilmar& window() const { return run->window(); }
    ChartsPage& charts() const { return window().charts(); }
    TDirInfo* node(const std::string& relative = "") const {
        return run->node(relative.empty() ? drive : drive + "/" + relative);
    }
    void select(const std::string& relative) const {
        window().tree().setCurrentIndex(run->indexOf(node(relative)));
    }
    void showCharts() const {
        window().pages().setCurrentWidget(window().pageWidget(PageTag::Charts));
    }
    void choose(int statistic) const {
        charts().stats().setCurrentIndex(statistic);
        charts().cmbStatsChange();
    }
    // A place on `chart` where point `point` of series `series` was drawn.
    static QPoint spotOf(TChart& chart, std::string_view series, int point) {
        chart.grab(); // draws it
        for (int y = 0; y < chart.height(); y += 2) {
            for (int x = 0; x < chart.width(); x += 2) {
                if (chart.pointAt(series, {x, y}) == point)
                    return {x, y};
            }
        }
        return {-1, -1};
    }
};

} // namespace

class ChartsTest : public QObject {
    Q_OBJECT
private slots:
    void statisticsFollowThePageTheSelectionAndTheMarks();
    void doubleClicksWalkDownAndUpTheTree();
    void aFolderTheTreeDeletesLeavesTheChartThatShowedIt();
    void toolBarTogglesTheCurrentChartAndDoesNothingBeforeOne();
    void nothingToCountIsSaidAndLeavesAnEmptyPage();
    void duplicateBarShowsWhatTheDuplicatePhaseFound();
    void aHuntInTheWindowRenewsTheDuplicateBar();
    void savedPicturesAreARealBitmapAndMetafile();
    void clipboardGetsABitmapAndAnSvgPicture();
};

void ChartsTest::statisticsFollowThePageTheSelectionAndTheMarks() {
    ChartsRun charts;
    QComboBox& stats = charts.charts().stats();
    QCOMPARE(stats.count(), 10);
    QCOMPARE(stats.itemText(9), QStringLiteral("Duplicate Bar"));
    QCOMPARE(charts.charts().currentChart(), nullptr);
    QVERIFY(charts.run->workspace().FChartsStale);

    // The first visit builds Space Pie, since a scan leaves the charts stale.
    charts.showCharts();
    QCOMPARE(stats.currentIndex(), 0);
    TChart& pie = charts.charts().chart(1);
    QCOMPARE(charts.charts().currentChart(), &pie);
    QVERIFY(charts.charts().rotateButton().isEnabled());
    QVERIFY(!charts.run->workspace().FChartsStale);
    QVERIFY(pie.data().Title.ends_with(toUpperAscii(charts.node()->Text)));

    // On the Charts page, a selection change rebuilds the selected-directory statistic.
    charts.select("big");
    QCOMPARE(pie.data().Title, std::string("Statistic for directory: BIG"));

    // A mark click rebuilds the marked-directory statistic on show at once.
    charts.choose(2);
    QVERIFY(!charts.charts().rotateButton().isEnabled());
    const auto filesCounted = [&] {
        double sum = 0;
        for (const ChartPoint& point : charts.charts().chart(3).data().Series[0].Points)
            sum += point.Value;
        return sum;
    };
    QCOMPARE(filesCounted(), 5.0);
    charts.run->clickIcon(*charts.node("small"));
    QCOMPARE(filesCounted(), 4.0);

    // Elsewhere, a mark click leaves the charts stale until the next page change.
    charts.window().pages().setCurrentWidget(charts.window().pageWidget(PageTag::Files));
    charts.run->clickIcon(*charts.node("small"));
    QVERIFY(charts.run->workspace().FChartsStale);
    QCOMPARE(filesCounted(), 4.0);
    charts.showCharts();
    QCOMPARE(filesCounted(), 5.0);
    QVERIFY(!charts.run->workspace().FChartsStale);
}

void ChartsTest::doubleClicksWalkDownAndUpTheTree() {
    ChartsRun charts;
    charts.showCharts();
    charts.select("big");
    TChart& pie = charts.charts().chart(1);
    const std::vector<ChartPoint>& slices = pie.data().Series[0].Points;
    const auto sliceNamed = [&](const std::string& label) {
        for (std::size_t k = 0; k < slices.size(); ++k) {
            if (slices[k].Label == label)
                return static_cast<int>(k);
        }
        return -1;
    };
    // Two levels down; then the "Files" slice, which stays; then off the pie, up each time.
    for (const char* below : {"big/inner", "big/inner/deep"}) {
        const std::string name = std::string(below).substr(std::string(below).rfind('/') + 1);
        const QPoint spot = ChartsRun::spotOf(pie, "Series1", sliceNamed(name));
        QVERIFY2(spot.x() >= 0, below);
        QTest::mouseDClick(&pie, Qt::LeftButton, {}, spot);
        QCOMPARE(charts.window().selectedNode(), charts.node(below));
        QCOMPARE(pie.data().Title, "Statistic for directory: " + toUpperAscii(name));
    }
    QTest::mouseDClick(&pie, Qt::LeftButton, {},
                       ChartsRun::spotOf(pie, "Series1", sliceNamed("Files")));
    QCOMPARE(charts.window().selectedNode(), charts.node("big/inner/deep"));
    for (const char* above : {"big/inner", "big", "", ""}) {
        QTest::mouseDClick(&pie, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(charts.window().selectedNode(), charts.node(above)); // a drive has no parent
    }

    // In Space Bar only the used space leads down: its red waste part goes up.
    charts.choose(1);
    QCOMPARE(charts.charts().chart(2).data().Series[0].Points[0].Label, std::string("big"));
    TChart& bars = charts.charts().chart(2);
    QTest::mouseDClick(&bars, Qt::LeftButton, {}, ChartsRun::spotOf(bars, "HorizBarSeries1", 0));
    QCOMPARE(charts.window().selectedNode(), charts.node("big"));
    const QPoint waste = ChartsRun::spotOf(bars, "HorizBarSeries2", 0);
    QVERIFY(waste.x() >= 0);
    QCOMPARE(bars.pointAt("HorizBarSeries1", waste), -1);
    QTest::mouseDClick(&bars, Qt::LeftButton, {}, waste);
    QCOMPARE(charts.window().selectedNode(), charts.node());
}

void ChartsTest::aFolderTheTreeDeletesLeavesTheChartThatShowedIt() {
    test::Environment env;
    ChartsRun charts;
    env.set("XDG_DATA_HOME", (charts.temp / "data").c_str()); // a trash of the test's own
    charts.showCharts();
    charts.select("big");
    TChart& pie = charts.charts().chart(1);
    const auto labels = [&] {
        QStringList shown;
        for (const ChartPoint& slice : pie.data().Series[0].Points)
            shown.push_back(QString::fromStdString(slice.Label));
        return shown;
    };
    const int inner = static_cast<int>(labels().indexOf(QStringLiteral("inner")));
    QVERIFY(inner >= 0);
    const QPoint spot = ChartsRun::spotOf(pie, "Series1", inner);

    // On the Files page the user deletes big/inner from the tree, and big is selected again.
    charts.window().pages().setCurrentWidget(charts.window().pageWidget(PageTag::Files));
    charts.select("big/inner");
    THETreeView& tree = charts.window().tree();
    tree.setFocus();
    charts.run->prompter().script(true);
    QTest::keyClick(&tree, Qt::Key_Delete);
    QVERIFY(charts.node("big/inner") == nullptr);
    charts.select("big");

    // Back on the Charts page the pie no longer shows the folder, and a double click where
    // its slice was leads to no folder that is gone.
    charts.showCharts();
    QVERIFY(!labels().contains(QStringLiteral("inner")));
    QTest::mouseDClick(&pie, Qt::LeftButton, {}, spot);
    const TDirInfo* selected = charts.window().selectedNode();
    QVERIFY(selected == charts.node("big") || selected == charts.node());
}

void ChartsTest::toolBarTogglesTheCurrentChartAndDoesNothingBeforeOne() {
    ChartsRun charts;
    ChartsPage& page = charts.charts();
    // Before any statistic, no button does anything, nor asks anything.
    const std::vector<Chart> before = [&] {
        std::vector<Chart> all;
        for (int n = 1; n <= 8; ++n)
            all.push_back(page.chart(n).data());
        return all;
    }();
    for (const char* name : {"btnLegend", "btn3D", "btnLabel", "btnRotate", "btnClipBitmap",
                             "btnClipMeta", "btnSaveBitmap", "btnSaveMeta"}) {
        auto* button = charts.window().findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QMetaObject::invokeMethod(button, "click");
    }
    QVERIFY(charts.run->prompter().prompts().empty());
    for (int n = 1; n <= 8; ++n) {
        const Chart& now = page.chart(n).data();
        QCOMPARE(now.LegendVisible, before[static_cast<std::size_t>(n - 1)].LegendVisible);
        QCOMPARE(now.View3D, before[static_cast<std::size_t>(n - 1)].View3D);
    }

    charts.showCharts();
    Chart& pie = page.chart(1).data();
    page.btnLegendClick();
    page.btn3DClick();
    QVERIFY(pie.LegendVisible);
    QVERIFY(!pie.View3D);
    for (int i = 0; i < 71; ++i)
        page.btnRotateClick();
    QCOMPARE(pie.Rotation, 355);
    page.btnRotateClick();
    QCOMPARE(pie.Rotation, 0);

    // Marks on Space Bar: the waste values show, the used space values hide; the look stays
    // as set when the statistic is built again.
    charts.choose(1);
    Chart& bars = page.chart(2).data();
    page.btnLabelClick();
    QVERIFY(!bars.series("HorizBarSeries1").MarksVisible);
    QVERIFY(bars.series("HorizBarSeries2").MarksVisible);
    page.btnRotateClick();
    QCOMPARE(pie.Rotation, 0);
    charts.choose(0);
    charts.choose(1);
    QVERIFY(bars.series("HorizBarSeries2").MarksVisible);
    QVERIFY(!pie.View3D);
}

void ChartsTest::nothingToCountIsSaidAndLeavesAnEmptyPage() {
    ChartsRun charts;
    charts.showCharts();
    charts.run->clickIcon(*charts.node()); // unmarks the whole drive
    for (const int statistic : {2, 3, 4, 6, 7}) {
        charts.run->prompter().clear();
        charts.choose(statistic);
        QCOMPARE(charts.run->prompter().texts(QStringLiteral("message")),
                 QStringList{"Please check at least one not empty directory to have a graphic."});
        QVERIFY(!charts.charts().currentChart()->data().Visible);
        QCOMPARE(charts.window()
                     .findChild<QStackedWidget*>(QStringLiteral("bookChart"))
                     ->currentWidget(),
                 charts.charts().currentChart());
    }
    // File Attribute shows its bars of nothing, without a word.
    charts.run->prompter().clear();
    charts.choose(8);
    QVERIFY(charts.run->prompter().prompts().empty());
    QVERIFY(charts.charts().chart(7).data().Visible);
}

void ChartsTest::duplicateBarShowsWhatTheDuplicatePhaseFound() {
    ChartsRun charts;
    HuntContext hunt(charts.run->workspace(), nullptr);
    DuplicatePhase(0).run(hunt);
    charts.showCharts();
    charts.choose(9);
    const Chart& bars = charts.charts().chart(8).data();
    QCOMPARE(charts.charts().currentChart(), &charts.charts().chart(8));
    QCOMPARE(bars.Series[0].Points[0].Label, std::string("big"));
    QCOMPARE(bars.Series[0].Points[0].Value, 120000.0);
    QCOMPARE(bars.Series[1].Points[0].Value, 30000.0);

    // Both parts of a bar lead down to its folder.
    TChart& chart = charts.charts().chart(8);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, ChartsRun::spotOf(chart, "HorizBarSeries4", 0));
    QCOMPARE(charts.window().selectedNode(), charts.node("big"));
    QCOMPARE(bars.Title, std::string("Statistic for directory: BIG"));
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, ChartsRun::spotOf(chart, "HorizBarSeries3", 0));
    QCOMPARE(charts.window().selectedNode(), charts.node("big/inner"));
}

// The Duplicate Bar drawn before a hunt shows no copies; the hunt finds some, so the next
// visit of the Charts page draws them.
void ChartsTest::aHuntInTheWindowRenewsTheDuplicateBar() {
    ChartsRun charts;
    charts.showCharts();
    charts.choose(9);
    const Chart& bars = charts.charts().chart(8).data();
    QCOMPARE(bars.Series[0].Points[0].Value, 0.0);

    charts.window().pages().setCurrentWidget(charts.window().pageWidget(PageTag::Files));
    PhaseFlags dupesOnly{};
    dupesOnly.PHTemporary = dupesOnly.PHZeroSize = dupesOnly.PHSameName = false;
    dupesOnly.PHLinks = dupesOnly.PHOldest = dupesOnly.PHGreatest = false;
    charts.run->workspace().Phases = dupesOnly;
    charts.window().Hunt();
    charts.showCharts();
    QCOMPARE(charts.charts().currentChart(), &charts.charts().chart(8));
    QCOMPARE(bars.Series[0].Points[0].Value, 120000.0);
}

void ChartsTest::savedPicturesAreARealBitmapAndMetafile() {
    ChartsRun charts;
    charts.showCharts();
    charts.select("big");
    TChart& pie = *charts.charts().currentChart();
    const QImage screen = pie.grab().toImage();

    // A bitmap, whatever the name says; a name without extension gets the dialog's default.
    const std::string bitmap = charts.temp / "chart.txt";
    charts.run->prompter().script(std::optional<QString>(QString::fromStdString(bitmap)));
    charts.charts().btnSaveBitmapClick();
    const QImage read(QString::fromStdString(bitmap), "BMP");
    QCOMPARE(read.size(), pie.size());
    QCOMPARE(test::contentOf(bitmap).substr(0, 2), std::string("BM"));
    QCOMPARE(read.pixel(ChartsRun::spotOf(pie, "Series1", 0)),
             screen.pixel(ChartsRun::spotOf(pie, "Series1", 0)));

    const std::string metafile = charts.temp / "chart";
    charts.run->prompter().script(std::optional<QString>(QString::fromStdString(metafile)));
    charts.charts().btnSaveMetaClick();
    const std::string written = metafile + ".wmf";
    QCOMPARE(test::contentOf(written).substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));

    // Writing into a folder that does not exist is said.
    charts.run->prompter().script(
        std::optional<QString>(QString::fromStdString(charts.temp / "none/x.bmp")));
    charts.charts().btnSaveBitmapClick();
    QCOMPARE(charts.run->prompter().texts(QStringLiteral("error")).size(), 1);

    const std::string identify = test::findTool("identify");
    const std::string convert = test::findTool("convert");
    if (identify.empty() || convert.empty())
        QSKIP("ImageMagick is not installed");
    const test::ProcessResult info =
        test::runProcess(identify, {"-density", "96", "-format", "%m %w %h", written});
    QCOMPARE(info.ExitCode, 0);
    QCOMPARE(QString::fromStdString(info.Out),
             QStringLiteral("WMF %1 %2").arg(pie.width()).arg(pie.height()));
    // libwmf draws the slices where the screen has them, in their colours: a point well
    // inside each slice has the slice's colour in both.
    const std::string png = charts.temp / "chart.png";
    const test::ProcessResult converted =
        test::runProcess(convert, {"-density", "96", written, png});
    QCOMPARE(converted.ExitCode, 0);
    const QImage rendered(QString::fromStdString(png));
    QCOMPARE(rendered.size(), pie.size());
    const std::vector<ChartPoint>& slices = pie.data().Series[0].Points;
    int compared = 0;
    for (std::size_t k = 0; k < slices.size(); ++k) {
        // The slice's centre of mass, from the spots that hit it.
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < pie.height(); y += 2) {
            for (int x = 0; x < pie.width(); x += 2) {
                if (pie.pointAt("Series1", {x, y}) == static_cast<int>(k)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        if (n < 200)
            continue; // a sliver: its centre may lie on its outline
        const QPoint centre(static_cast<int>(sx / n), static_cast<int>(sy / n));
        if (pie.pointAt("Series1", centre) != static_cast<int>(k))
            continue;
        QCOMPARE(QColor(rendered.pixel(centre)), QColor::fromRgb(slices[k].Color));
        QCOMPARE(QColor(screen.pixel(centre)), QColor::fromRgb(slices[k].Color));
        ++compared;
    }
    QVERIFY(compared >= 2);

    const std::string wmf2svg = test::findTool("wmf2svg");
    if (wmf2svg.empty())
        QSKIP("libwmf's wmf2svg is not installed");
    QCOMPARE(test::runProcess(wmf2svg, {"-o", charts.temp / "chart.svg", written}).ExitCode, 0);
}

void ChartsTest::clipboardGetsABitmapAndAnSvgPicture() {
    ChartsRun charts;
    charts.showCharts();
    TChart& pie = *charts.charts().currentChart();
    charts.charts().btnClipBitmapClick();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), pie.size());

    charts.charts().btnClipMetaClick();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"")
                             .arg(pie.width() - 1)
                             .arg(pie.height() - 1)
                             .toUtf8()));
    QVERIFY(svg.contains("<polygon"));
}

QTEST_MAIN(ChartsTest)
#include "ChartsTest.moc"
