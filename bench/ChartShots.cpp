// Shows every statistic of the Charts page of the real main window over a scanned folder
// and saves a picture of the window for each, then follows the Space Pie down two levels
// by double clicks on its largest folder slice, and pictures that pie with the legend
// shown, flat and turned. The duplicate bookkeeping comes from the
// core's duplicate phase, run over the scan. Beside each picture of the window it writes the
// chart as a bitmap and a metafile. Prints how long each statistic took.
//   chart_shots OUTDIR DIR
#include "app/ChartsPage.h"
#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "controls/TChart.h"
#include "controls/TPageControl.h"
#include "hunt/DuplicatePhase.h"
#include "hunt/HuntContext.h"
#include "model/TDirInfo.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "reports/SavedList.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void save(vorsetta::TfrmQuilmar& window, const std::string& path) {
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(path)))
        std::fprintf(stderr, "chart_shots: cannot write %s\n", path.c_str());
}

// Double clicks the largest slice of the pie that stands for a folder below the selection.
bool drillIntoLargest(vorsetta::TfrmQuilmar& window) {
    vorsetta::ChartsPage& charts = window.charts();
    vorsetta::TChart& pie = charts.chart(1);
    const vorsetta::ChartSeries& slices = pie.data().Series[0];
    int best = -1;
    for (std::size_t k = 0; k < slices.Points.size(); ++k) {
        const std::string& label = slices.Points[k].Label;
        if (label == "Free Space" || label == "Wasted" || label == "Other Dir" || label == "Files")
            continue;
        if (best < 0 ||
            slices.Points[k].Value > slices.Points[static_cast<std::size_t>(best)].Value)
            best = static_cast<int>(k);
    }
    if (best < 0)
        return false;
    for (int y = 0; y < pie.height(); y += 3) {
        for (int x = 0; x < pie.width(); x += 3) {
            if (pie.pointAt("Series1", {x, y}) == best) {
                std::printf("double click on \"%s\" at %d,%d\n",
                            slices.Points[static_cast<std::size_t>(best)].Label.c_str(), x, y);
                charts.Chart1DblClick({x, y});
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: chart_shots OUTDIR DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::optional<std::string> folder = vorsetta::realFolder(argv[2]);
    if (!folder) {
        std::fprintf(stderr, "chart_shots: %s: not a folder\n", argv[2]);
        return 2;
    }
    vorsetta::TfrmQuilmar::StartOptions options;
    options.Folders.push_back(std::move(*folder));
    char scratch[] = "/tmp/chart_shots.XXXXXX";
    if (::mkdtemp(scratch) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    options.SettingsPath = std::string(scratch) + "/Vorsetta.ini";

    const vorsetta::UserLocale locale = vorsetta::UserLocale::fromSystem();
    vorsetta::Workspace workspace;
    vorsetta::QtPrompter prompter;
    vorsetta::TfrmQuilmar window(workspace, prompter, locale, std::move(options));
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    window.btnScanClick();
    vorsetta::HuntContext hunt(workspace, nullptr);
    vorsetta::DuplicatePhase().run(hunt);

    window.pages().setCurrentWidget(window.pageWidget(vorsetta::PageTag::Charts));
    QComboBox& stats = window.charts().stats();
    for (int i = 0; i < stats.count(); ++i) {
        stats.setCurrentIndex(i);
        const Clock::time_point start = Clock::now();
        window.charts().cmbStatsChange();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%-18s %8.1f ms\n", stats.itemText(i).toUtf8().constData(), ms);
        save(window, out + "/" + std::to_string(i) + ".png");
        // The chart as Save Bitmap and Save Metafile write it, to hold against real readers.
        if (vorsetta::TChart* chart = window.charts().currentChart()) {
            const std::string name = out + "/" + std::to_string(i);
            vorsetta::SavedList::write(name + ".bmp", chart->toBitmap());
            vorsetta::SavedList::write(name + ".wmf", chart->toMetafile());
        }
    }
    stats.setCurrentIndex(0);
    window.charts().cmbStatsChange();
    for (int level = 1; level <= 2; ++level) {
        QApplication::processEvents();
        if (!drillIntoLargest(window))
            break;
        save(window, out + "/drill" + std::to_string(level) + ".png");
    }
    // The tool bar's looks on the last pie: legend shown, flat, turned by 30 degrees.
    window.charts().btnLegendClick();
    window.charts().btn3DClick();
    for (int i = 0; i < 6; ++i)
        window.charts().btnRotateClick();
    save(window, out + "/looks.png");
    return 0;
}
