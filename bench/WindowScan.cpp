// Times the Scan command of the real main window over the folders given, as the user sees
// it: how long the walk took, and how long after it the tree and the Files page were on
// the screen (sorting the tree, attaching it, filling the Files page, painting), and the
// longest the window went without handling its events during the walk. Runs on
// whatever platform QT_QPA_PLATFORM names (offscreen when unset). Settings go to a
// temporary file, never to the user's.
//   window_scan DIR...
#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "model/TDirInfo.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
        std::fprintf(stderr, "usage: window_scan DIR...\n");
        return 2;
    }
    vorsetta::TfrmQuilmar::StartOptions options;
    // The window takes its folders absolute and free of links, as the program makes them.
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> folder = vorsetta::realFolder(argv[i]);
        if (!folder) {
            std::fprintf(stderr, "window_scan: %s: not a folder\n", argv[i]);
            return 2;
        }
        options.Folders.push_back(std::move(*folder));
    }
    char scratch[] = "/tmp/window_scan.XXXXXX";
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

    // The scan lets the window process its events as it goes, and when it starts sorting.
    Clock::time_point sorting{};
    Clock::time_point lastTurn{};
    double longestWait = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sorting != Clock::time_point{} || !workspace.FScanning)
            return;
        const Clock::time_point now = Clock::now();
        if (lastTurn != Clock::time_point{})
            longestWait = std::max(longestWait, millisecondsBetween(lastTurn, now));
        lastTurn = now;
        if (window.statusText(1) == QStringLiteral("Sorting"))
            sorting = now;
    });
    watch.start();
    const Clock::time_point start = Clock::now();
    window.btnScanClick();
    window.tree().viewport()->repaint();
    window.fileList(vorsetta::PageTag::Files)->viewport()->repaint();
    QApplication::processEvents();
    const Clock::time_point shown = Clock::now();
    watch.stop();

    if (sorting == Clock::time_point{}) {
        std::fprintf(stderr, "window_scan: the scan never reached its sorting step\n");
        return 1;
    }
    std::printf("files %lld, directories %zu\n", static_cast<long long>(workspace.FFileCount),
                workspace.Model.directoryCount());
    std::printf("walk %.0f ms; tree and Files page shown %.0f ms after it\n",
                millisecondsBetween(start, sorting), millisecondsBetween(sorting, shown));
    std::printf("longest the window waited for its events during the walk: %.0f ms\n", longestWait);
    ::rmdir(scratch); // the window only writes its settings when it is closed
    return 0;
}
