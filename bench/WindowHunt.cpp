// Times the Hunt command of the real main window over the folders given, with every phase,
// as the user sees it: the scan first (not timed here, see window_scan), then the hunt from
// the moment it locks the window to the moment the results are on the screen. Reports the
// longest the window went without handling its events, and in which step: while it waits,
// it does not repaint and Stop cannot be pressed. Runs on whatever platform QT_QPA_PLATFORM
// names (offscreen when unset). Settings go to a temporary file, never to the user's.
//   window_hunt DIR...
#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_hunt DIR...\n");
        return 2;
    }
    vorsetta::TfrmQuilmar::StartOptions options;
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> folder = vorsetta::realFolder(argv[i]);
        if (!folder) {
            std::fprintf(stderr, "window_hunt: %s: not a folder\n", argv[i]);
            return 2;
        }
        options.Folders.push_back(std::move(*folder));
    }
    char scratch[] = "/tmp/window_hunt.XXXXXX";
    if (::mkdtemp(scratch) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    options.SettingsPath = std::string(scratch) + "/Vorsetta.ini";

    const vorsetta::UserLocale locale = vorsetta::UserLocale::fromSystem();
    vorsetta::Workspace workspace;
    vorsetta::QtPrompter prompter;
    vorsetta::TfrmQuilmar window(workspace, prompter, locale, std::move(options));
    window.show();
    QApplication::processEvents();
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
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (workspace.FHunting)
            turn();
    });
    watch.start();
    workspace.Phases = vorsetta::PhaseFlags{};
    const Clock::time_point start = Clock::now();
    window.Hunt();
    // The end of the hunt (the Files page, the hints) runs before the loop turns again.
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
    ::rmdir(scratch);
    return 0;
}
