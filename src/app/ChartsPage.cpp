/*
 * Runs the page of statistics: a tool bar with a combo box and buttons above a stack of charts. A
 * chosen statistic goes through cmbStatsChange to one Chart... method, which passes the chart's
 * data to the free function of the same name and its outcome to present. Present records the chart
 * on show in FCurrentChart, on which the buttons act. The pie, space bar and duplicate bar also
 * share FChartNodeIndex, which drillDown uses to turn a double click into a folder to select.
 * Nothing is drawn while a scan runs; FChartsStale makes a later page change draw it.
 */
#include "app/ChartsPage.h"

#include "app/Prompter.h"
#include "app/SaveDialog.h"
#include "app/WaitCursor.h"
#include "controls/TChart.h"
#include "model/TDirInfo.h"
#include "platform/DiskFreeSpace.h"
#include "reports/SavedList.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPainter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace vorsetta {

namespace {

constexpr int kButtonHeight = 23;
constexpr int kIconSize = 16;

// The pictures of the chart tool bar (the image list imgChartBar), drawn here.
QIcon chartBarIcon(int index) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (index) {
    case 0: // legend: three rows of colour and text
        // Rows start at y = 2, 7 and 12; each line runs through the middle of its 3-pixel swatch,
        // at y = 3, 8 and 13.
        for (int row = 0; row < 3; ++row) {
            p.fillRect(2, 2 + row * 5, 4, 3,
                       QColor::fromRgb(row == 0   ? 0xFF0000
                                       : row == 1 ? 0x00A000
                                                  : 0x0000FF));
            p.drawLine(8, 3 + row * 5, 14, 3 + row * 5);
        }
        break;
    case 1: // 3D: a box
        p.setBrush(QColor(0x80, 0xC0, 0xFF));
        p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(10, 6), QPoint(10, 14), QPoint(2, 14)}));
        p.setBrush(QColor(0x40, 0x80, 0xC0));
        p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(6, 2), QPoint(14, 2), QPoint(10, 6)}));
        p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(14, 2), QPoint(14, 10), QPoint(10, 14)}));
        break;
    case 2: // marks: a label on a bar
        p.fillRect(2, 9, 12, 5, QColor(0x00, 0x80, 0x00));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawRect(4, 1, 9, 6);
        break;
    case 3: // rotate: a pie and an arrow
        p.setBrush(QColor(0xFF, 0x00, 0x00));
        // Qt counts pie angles in sixteenths of a degree. This slice spans 90 to 210 degrees, and
        // the next goes on from 210 for 240 more, which closes the circle.
        p.drawPie(QRect(2, 2, 12, 12), 90 * 16, 120 * 16);
        p.setBrush(QColor(0x00, 0xFF, 0x00));
        p.drawPie(QRect(2, 2, 12, 12), 210 * 16, 240 * 16);
        break;
    default: { // copies and saves: a picture, on a clipboard or a disk
        // Indexes 4 to 7 are bitmap copy, metafile copy, bitmap save and metafile save, so 6 and
        // up are saves and odd ones are metafiles. Reordering kButtons would put wrong pictures on
        // the buttons.
        const bool save = index >= 6;
        const bool vector = index % 2 == 1;
        p.setBrush(save ? QColor(0x40, 0x40, 0x90) : QColor(0xC0, 0x90, 0x50));
        p.drawRect(1, 1, 13, 13);
        p.fillRect(4, 4, 8, 8, Qt::white);
        if (vector) {
            p.setPen(QPen(Qt::red, 1.5));
            p.drawLine(5, 11, 11, 5);
        } else {
            p.fillRect(5, 8, 2, 3, Qt::red);
            p.fillRect(8, 6, 2, 5, Qt::blue);
        }
        break;
    }
    }
    return QIcon(pixmap);
}

// One tool button. Its place in kButtons is also the index that chartBarIcon draws, and its
// handler is a member function that the constructor connects to the click.
struct ButtonRow {
    const char* Name;
    const char* Hint;
    void (ChartsPage::*Handler)();
    bool SeparatorAfter;
};

// The buttons after cmbStats, in their order, with a separator before the first.
constexpr ButtonRow kButtons[] = {
    {"btnLegend", "Legend", &ChartsPage::btnLegendClick, false},
    {"btn3D", "3D", &ChartsPage::btn3DClick, false},
    {"btnLabel", "Marks", &ChartsPage::btnLabelClick, false},
    {"btnRotate", "Rotate", &ChartsPage::btnRotateClick, true},
    {"btnClipBitmap", "Bitmap to Clipboard", &ChartsPage::btnClipBitmapClick, false},
    {"btnClipMeta", "Metafile to Clipboard", &ChartsPage::btnClipMetaClick, true},
    {"btnSaveBitmap", "Save Bitmap", &ChartsPage::btnSaveBitmapClick, false},
    {"btnSaveMeta", "Save Metafile", &ChartsPage::btnSaveMetaClick, false},
};

// The items of cmbStats, by index.
constexpr const char* kStatistics[] = {
    "Space Pie", "Space Bar",         "File Size (count)", "File Size (space)", "File Date",
    "Waste If",  "File Type (count)", "File Type (size)",  "File Attribute",    "Duplicate Bar"};

} // namespace

// Builds the tool bar and the stack of charts inside the given page. The page is the Qt parent of
// this object, of the tool bar and of the stack, so they are destroyed with it. The workspace and
// the prompter are used by the handlers later and must outlive this object.
ChartsPage::ChartsPage(QWidget& page, Workspace& workspace, Prompter& prompter,
                       const UserLocale& locale, Host host)
    : QObject(&page), workspace_(workspace), prompter_(prompter), locale_(locale),
      host_(std::move(host)) {
    auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
    if (layout == nullptr)
        layout = new QVBoxLayout(&page);

    ToolBar2_ = new QToolBar(&page);
    ToolBar2_->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2_->setIconSize(QSize(kIconSize, kIconSize));
    cmbStats_ = new QComboBox(ToolBar2_);
    cmbStats_->setObjectName(QStringLiteral("cmbStats"));
    for (const char* item : kStatistics)
        cmbStats_->addItem(QString::fromLatin1(item));
    cmbStats_->setMaxVisibleItems(10);
    // A combo box selects its first item when it is filled. Going back to -1 records that nothing
    // has been chosen yet, which treeSelectionChanged and pageChanged test for.
    cmbStats_->setCurrentIndex(-1);
    cmbStats_->setMinimumContentsLength(16);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so code
    // that sets the index must call cmbStatsChange itself to get a chart.
    connect(cmbStats_, &QComboBox::activated, this, [this] { cmbStatsChange(); });
    ToolBar2_->addWidget(cmbStats_);
    ToolBar2_->addSeparator();
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonRow& row = kButtons[i];
        auto* button = new QToolButton(ToolBar2_);
        button->setObjectName(QString::fromLatin1(row.Name));
        button->setToolTip(QString::fromLatin1(row.Hint));
        button->setIcon(chartBarIcon(static_cast<int>(i)));
        button->setAutoRaise(true);
        button->setFixedHeight(kButtonHeight);
        connect(button, &QToolButton::clicked, this, row.Handler);
        ToolBar2_->addWidget(button);
        if (row.SeparatorAfter)
            ToolBar2_->addSeparator();
        // Rotate is the one button that is switched on and off later, so its pointer is kept; the
        // table must hold its row for the line after the loop to work.
        if (row.Handler == &ChartsPage::btnRotateClick)
            btnRotate_ = button;
    }
    btnRotate_->setEnabled(false);

    bookChart_ = new QStackedWidget(&page);
    bookChart_->setObjectName(QStringLiteral("bookChart"));
    std::vector<Chart> design = designCharts();
    for (std::size_t i = 0; i < design.size(); ++i) {
        charts_[i] = new TChart(std::move(design[i]), locale_, bookChart_);
        bookChart_->addWidget(charts_[i]);
    }
    // Charts 1, 2 and 8 are the ones built with FChartNodeIndex, so only their points can lead to
    // a folder.
    connect(charts_[0], &TChart::doubleClicked, this, &ChartsPage::Chart1DblClick);
    connect(charts_[1], &TChart::doubleClicked, this, &ChartsPage::Chart2DblClick);
    connect(charts_[7], &TChart::doubleClicked, this, &ChartsPage::Chart8DblClick);
    layout->addWidget(ToolBar2_);
    layout->addWidget(bookChart_, 1);
}

// Charts are numbered from 1, so chart(8) is charts_[7]. A number out of range, 0 included, makes
// at() throw.
TChart& ChartsPage::chart(int number) const {
    return *charts_.at(static_cast<std::size_t>(number - 1));
}

// The cases follow the order of kStatistics, so the two must change together. Statistics 2 and 3
// share one chart, as do 6 and 7, and differ only in the mode passed on.
void ChartsPage::cmbStatsChange() {
    // A scan is rebuilding the model the statistics read.
    if (workspace_.FScanning)
        return;
    // Rotation is for the pie alone: it is switched off here for every choice, and ChartSpacePie
    // switches it on again.
    btnRotate_->setEnabled(false);
    switch (cmbStats_->currentIndex()) {
    case 0:
        ChartSpacePie();
        break;
    case 1:
        ChartSpaceBar();
        break;
    case 2:
        ChartSizeBar(1);
        break;
    case 3:
        ChartSizeBar(2);
        break;
    case 4:
        ChartDate();
        break;
    case 5:
        ChartWasteIf();
        break;
    case 6:
        ChartType(1);
        break;
    case 7:
        ChartType(2);
        break;
    case 8:
        ChartAttribute();
        break;
    case 9:
        ChartDoubleBar();
        break;
    default:
        break;
    }
}

// Brings a chart to the front after its data was filled. Untouched keeps the previous chart on
// show and as the target of the buttons; each other outcome, Hidden included, makes this chart the
// current one. The message for an empty count comes last, when the page has already changed.
void ChartsPage::present(TChart& chart, ChartOutcome outcome) {
    if (outcome == ChartOutcome::Untouched)
        return;
    bookChart_->setCurrentWidget(&chart);
    FCurrentChart = &chart;
    chart.refresh();
    if (outcome == ChartOutcome::NothingToCount)
        prompter_.message(QString::fromUtf8(kNothingToCount.data(),
                                            static_cast<qsizetype>(kNothingToCount.size())));
}

void ChartsPage::ChartSpacePie() {
    const WaitCursor wait;
    // A drive whose free space cannot be read gives nullopt, which keeps "unknown" apart from a
    // real 0 bytes free.
    const FreeSpaceQuery freeSpace = [](const TDirInfo& drive) -> std::optional<std::uint64_t> {
        std::uint64_t total = 0;
        std::uint64_t free = 0;
        std::int32_t cluster = 0;
        if (!BKGetDiskFreeSpace(drive.Path(), total, free, cluster))
            return std::nullopt;
        return free;
    };
    TChart& pie = chart(1);
    // The vorsetta:: prefix is needed: inside the class the bare name finds this member function,
    // which takes no arguments.
    const ChartOutcome outcome =
        vorsetta::ChartSpacePie(pie.data(), host_.Selected(), FChartNodeIndex, freeSpace);
    if (outcome == ChartOutcome::Shown)
        btnRotate_->setEnabled(true);
    present(pie, outcome);
}

void ChartsPage::ChartSpaceBar() {
    const WaitCursor wait;
    TChart& bars = chart(2);
    present(bars, vorsetta::ChartSpaceBar(bars.data(), host_.Selected(), FChartNodeIndex));
}

void ChartsPage::ChartSizeBar(int mode) {
    const WaitCursor wait;
    TChart& bars = chart(3);
    present(bars, vorsetta::ChartSizeBar(bars.data(), workspace_.Model.AllFiles, mode));
}

void ChartsPage::ChartDate() {
    const WaitCursor wait;
    TChart& bars = chart(4);
    present(bars, vorsetta::ChartDate(bars.data(), workspace_.Model.AllFiles, localToday()));
}

void ChartsPage::ChartWasteIf() {
    const WaitCursor wait;
    TChart& bars = chart(5);
    present(bars, vorsetta::ChartWasteIf(bars.data(), host_.Selected()));
}

// Presents the chart twice: first hidden, so that the page changes before the long count, then
// with the outcome of the count.
void ChartsPage::ChartType(int mode) {
    const WaitCursor wait;
    TChart& bars = chart(6);
    // The page comes to the front at once, empty, while the files are counted.
    bars.data().Visible = false;
    present(bars, ChartOutcome::Hidden);
    ChartTypeProgress progress;
    // Each step shows its text in status field 1, and "Sorting..." also empties field 2. Events
    // are processed at every step without asking due(), so that the text is painted before the
    // work goes on.
    progress.Step = [this](std::string_view step) {
        host_.SetStatus(1, QString::fromUtf8(step.data(), static_cast<qsizetype>(step.size())));
        if (step == "Sorting...")
            host_.SetStatus(2, {});
        pump_.pump(QEventLoop::ExcludeUserInputEvents);
    };
    // The window is repainted while the files are counted, but takes no input: a command
    // that changed the model or the file list under the count would pull it from under us.
    progress.Pump = [this] {
        if (pump_.due())
            pump_.pump(QEventLoop::ExcludeUserInputEvents);
    };
    present(bars, vorsetta::ChartType(bars.data(), workspace_.Model.AllFiles, mode, progress));
}

void ChartsPage::ChartAttribute() {
    const WaitCursor wait;
    TChart& bars = chart(7);
    present(bars,
            vorsetta::ChartAttribute(bars.data(), host_.Selected(), workspace_.Model.AllFiles));
}

void ChartsPage::ChartDoubleBar() {
    const WaitCursor wait;
    TChart& bars = chart(8);
    present(bars, vorsetta::ChartDoubleBar(bars.data(), host_.Selected(), FChartNodeIndex));
}

// Turns a double click into a selected folder. The series are tried in order and the first one hit
// wins: on chart 8, a click on bar 2 of HorizBarSeries4 gives a negative result for
// HorizBarSeries3, then 2. A click beside all of them leaves point negative, and drillTarget still
// gets to decide.
void ChartsPage::drillDown(TChart& chart, std::initializer_list<std::string_view> series,
                           QPoint at) {
    int point = -1;
    for (const std::string_view name : series) {
        point = chart.pointAt(name, at);
        if (point >= 0)
            break;
    }
    TDirInfo* selected = host_.Selected();
    if (selected == nullptr)
        return;
    const TDirInfo* target = drillTarget(point, FChartNodeIndex, selected);
    // When drillTarget finds no folder, the selected one is selected again.
    host_.Select(target != nullptr ? *target : *selected);
}

void ChartsPage::Chart1DblClick(QPoint at) {
    drillDown(chart(1), {"Series1"}, at);
}

void ChartsPage::Chart2DblClick(QPoint at) {
    drillDown(chart(2), {"HorizBarSeries1"}, at);
}

void ChartsPage::Chart8DblClick(QPoint at) {
    drillDown(chart(8), {"HorizBarSeries3", "HorizBarSeries4"}, at);
}

// Runs a button's command on the chart on show, and does nothing before present has shown a first
// one. The chart is refreshed after a failure too.
void ChartsPage::onCurrent(const std::function<void(TChart&)>& action) {
    if (FCurrentChart == nullptr)
        return;
    try {
        action(*FCurrentChart);
    } catch (const std::exception&) {
        // A chart command that fails leaves the chart as it was, without a word.
    }
    FCurrentChart->refresh();
}

void ChartsPage::btnLegendClick() {
    onCurrent([](TChart& chart) { chart.data().LegendVisible = !chart.data().LegendVisible; });
}

void ChartsPage::btn3DClick() {
    onCurrent([](TChart& chart) { chart.data().View3D = !chart.data().View3D; });
}

void ChartsPage::btnLabelClick() {
    onCurrent([](TChart& chart) {
        // Without an active series the marks stay as they are. Otherwise each series flips its own
        // flag, so series that differed before still differ.
        if (chart.data().firstActiveSeries() == nullptr)
            return;
        for (ChartSeries& series : chart.data().Series)
            series.MarksVisible = !series.MarksVisible;
    });
}

void ChartsPage::btnRotateClick() {
    onCurrent([this](TChart& chart) {
        // Only the pie turns, by 5 degrees a click; from 355 it comes back to 0.
        if (&chart == charts_[0])
            chart.data().Rotation = (chart.data().Rotation + 5) % 360;
    });
}

void ChartsPage::btnClipBitmapClick() {
    onCurrent([](TChart& chart) {
        auto* mime = new QMimeData;
        mime->setImageData(chart.toImage());
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
    });
}

void ChartsPage::btnClipMetaClick() {
    onCurrent([](TChart& chart) {
        // One pixel less than the widget each way but never below 1: 400 by 300 gives 399 by 299,
        // and a widget of width 0 still gives 1.
        const QSize size(std::max(1, chart.width() - 1), std::max(1, chart.height() - 1));
        const std::string svg = chart.toSvg(size);
        auto* mime = new QMimeData;
        // This QByteArray constructor copies the bytes, so the clipboard does not depend on the
        // local string.
        mime->setData(QStringLiteral("image/svg+xml"),
                      QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
        QApplication::clipboard()->setMimeData(mime);
    });
}

// Stays apart from onCurrent, which swallows exceptions: here a failure has to reach the user. A
// cancelled dialog returns no path and ends the command quietly.
void ChartsPage::saveAs(const QString& suffix, int filterIndex, bool metafile) {
    if (FCurrentChart == nullptr)
        return;
    const std::optional<QString> chosen = host_.SaveDialog1->execute(suffix, filterIndex);
    if (!chosen)
        return;
    const QString& path = *chosen;
    try {
        // The whole picture is made in memory first, so a chart that fails to render never touches
        // the chosen file.
        const std::string bytes =
            metafile ? FCurrentChart->toMetafile() : FCurrentChart->toBitmap();
        SavedList::write(path.toStdString(), bytes);
    } catch (const std::exception& error) {
        // The user asked for a file: not getting one must not pass in silence.
        prompter_.error(QString::fromUtf8(error.what()));
    }
}

void ChartsPage::btnSaveBitmapClick() {
    saveAs(QStringLiteral("bmp"), SaveDialog::kBitmap, false);
}

void ChartsPage::btnSaveMetaClick() {
    saveAs(QStringLiteral("wmf"), SaveDialog::kMetafile, true);
}

// Redraws only the statistics built from the selected folder without the list of all files: 0, 1,
// 5 and 9. With nothing chosen yet it settles on Space Pie, which the switch then draws.
void ChartsPage::treeSelectionChanged() {
    if (cmbStats_->currentIndex() < 0)
        cmbStats_->setCurrentIndex(0);
    switch (cmbStats_->currentIndex()) {
    case 0:
    case 1:
    case 5:
    case 9:
        cmbStatsChange();
        break;
    default:
        break;
    }
}

// The counterpart for the statistics that read Model.AllFiles: 2, 3, 4, 6, 7 and 8. It picks no
// default, so with an index of -1 nothing happens.
void ChartsPage::marksChanged() {
    switch (cmbStats_->currentIndex()) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
        cmbStatsChange();
        break;
    default:
        break;
    }
}

void ChartsPage::pageChanged() {
    // The window sets its pages itself while a scan runs; the charts wait for the model.
    if (workspace_.FScanning)
        return;
    if (cmbStats_->currentIndex() < 0)
        cmbStats_->setCurrentIndex(0);
    // The flag is cleared only past the scan check above, so a page change during a scan leaves it
    // set and a later one still redraws. With the flag clear, the chart already built is kept.
    if (workspace_.FChartsStale)
        cmbStatsChange();
    workspace_.FChartsStale = false;
}

// Must be called when folders of the model go away: the index leads from chart points to folders,
// and a double click on the old chart must not reach one that is gone.
void ChartsPage::nodesReleased() {
    FChartNodeIndex.clear();
    // The chart on show tells of folders that went: the next page change builds it anew.
    workspace_.FChartsStale = true;
}

} // namespace vorsetta
