// Times the Hunt command of the real main window over the folders given, with every phase,
// as the user sees it: the scan first (not timed here, see window_scan), then the hunt from
// the moment it locks the window to the moment the results are on the screen. Reports the
// longest the window went without handling its events, and in which step: while it waits,
// it does not repaint and Stop cannot be pressed. Runs on whatever platform QT_QPA_PLATFORM
// names (offscreen when unset). Settings go to a temporary file, never to the user's.
//   window_hunt DIR...
#include "BenchWindow.h"

#include <QTimer>

#include <map>

int main(int argc, char** argv) {
    using vorsetta::bench::Clock;
    using vorsetta::bench::millisecondsBetween;
    vorsetta::bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    vorsetta::bench::BenchWindow bench;
    if (!bench.open(argc, argv, "window_hunt"))
        return 2;
    vorsetta::TfrmQuilmar& window = bench.window();
    vorsetta::Workspace& workspace = bench.workspace();
    window.btnScanClick();
    QApplication::processEvents();

    // Each turn of the event loop during the hunt: the gap since the last one, by the step
    // the status bar showed when the gap ended.
    Clock::time_point lastTurn{};
    double longestWait = 0;
    QString longestStep;
    std::map<QString, double> longestByStep;
    const auto turn = [&] {
        const Clock::time_point now = Clock::now();
        if (lastTurn != Clock::time_point{}) {
            const double wait = millisecondsBetween(lastTurn, now);
            const QString step = window.statusText(1).section(QLatin1Char(' '), 0, 1);
            double& byStep = longestByStep[step];
            byStep = std::max(byStep, wait);
            if (wait > longestWait) {
                longestWait = wait;
                longestStep = step;
            }
        }
        lastTurn = now;
    };
    // The loop turns only inside the command, so every turn is counted until it returns:
    // the end of the hunt (the Files page, the hints) comes after the workspace has stopped
    // hunting, and turns the loop too.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, turn);
    watch.start();
    workspace.Phases = vorsetta::PhaseFlags{};
    const Clock::time_point start = Clock::now();
    window.Hunt();
    // What ran after the last turn of the loop.
    turn();
    const Clock::time_point shown = Clock::now();
    watch.stop();

    std::printf("files %lld, directories %zu\n", static_cast<long long>(workspace.FFileCount),
                workspace.Model.directoryCount());
    std::printf("hunt %.0f ms: %s\n", millisecondsBetween(start, shown),
                window.statusText(1).toUtf8().constData());
    std::printf("longest the window waited for its events: %.0f ms (%s)\n", longestWait,
                longestStep.toUtf8().constData());
    for (const auto& [step, wait] : longestByStep)
        std::printf("  %-28s %6.0f ms\n", step.toUtf8().constData(), wait);
    return 0;
}
