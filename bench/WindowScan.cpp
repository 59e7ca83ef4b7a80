// Times the Scan command of the real main window over the folders given, as the user sees
// it: how long the walk took, and how long after it the tree and the Files page were on
// the screen (sorting the tree, attaching it, filling the Files page, painting), and the
// longest the window went without handling its events during the walk and after it; then
// how long filling the Files page again for the selected folder took (as a click on its
// node does) and the longest wait meanwhile, how long a second scan took to free the first
// one's model, and how long the window took to close.
// Runs on
// whatever platform QT_QPA_PLATFORM names (offscreen when unset). Settings go to a
// temporary file, never to the user's.
//   window_scan DIR...
// With --close-after=MS the window is closed MS milliseconds into the scan, as the user
// would close it, and the program ends as the real one does; it prints the moment of the
// close (seconds since the epoch), so that the caller can tell how long the process took to
// end after it:
//   s=$(window_scan --close-after=2000 / | sed -n 's/^closed at //p'); echo "$EPOCHREALTIME - $s" |
//   bc
#include "BenchWindow.h"
#include "model/TDirInfo.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    using vorsetta::bench::Clock;
    using vorsetta::bench::millisecondsBetween;
    vorsetta::bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    int closeAfter = -1;
    if (argc > 1 && std::strncmp(argv[1], "--close-after=", 14) == 0) {
        closeAfter = std::atoi(argv[1] + 14);
        --argc;
        ++argv;
    }
    vorsetta::bench::BenchWindow bench;
    if (!bench.open(argc, argv, "window_scan"))
        return 2;
    vorsetta::TfrmQuilmar& window = bench.window();
    vorsetta::Workspace& workspace = bench.workspace();

    // The scan lets the window process its events as it goes, and when it starts sorting.
    Clock::time_point sorting{};
    Clock::time_point lastTurn{};
    Clock::time_point freeing{};
    Clock::time_point freed{};
    double longestWait = 0;
    QString longestAt; // the status bar just after the longest wait
    // From the sorting step on: the tree and the Files page being filled.
    double longestAfterWalk = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (sorting != Clock::time_point{}) {
            longestAfterWalk = std::max(longestAfterWalk, millisecondsBetween(lastTurn, now));
            lastTurn = now;
            return;
        }
        if (!workspace.FScanning)
            return;
        if (lastTurn != Clock::time_point{})
            if (const double wait = millisecondsBetween(lastTurn, now); wait > longestWait) {
                longestWait = wait;
                longestAt =
                    window.statusText(0) + QStringLiteral(" files, ") + window.statusText(2);
            }
        lastTurn = now;
        const QString step = window.statusText(1);
        if (step == QStringLiteral("Freeing memory") && freeing == Clock::time_point{})
            freeing = now;
        else if (step != QStringLiteral("Freeing memory") && freeing != Clock::time_point{} &&
                 freed == Clock::time_point{})
            freed = now;
        if (step == QStringLiteral("Sorting"))
            sorting = now;
    });
    watch.start();
    if (closeAfter >= 0) {
        QTimer::singleShot(closeAfter, &window, [&window] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("closed at %.6f\n", std::chrono::duration<double>(now).count());
            window.close();
        });
        window.btnScanClick();
        std::printf("window %s after the scan\n", window.isVisible() ? "still open" : "closed");
        // As the program ends: the model is not taken apart.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    const Clock::time_point start = Clock::now();
    window.btnScanClick();
    window.tree().viewport()->repaint();
    window.fileList(vorsetta::PageTag::Files)->viewport()->repaint();
    QApplication::processEvents();
    const Clock::time_point shown = Clock::now();
    longestAfterWalk = std::max(longestAfterWalk, millisecondsBetween(lastTurn, shown));
    watch.stop();

    if (sorting == Clock::time_point{}) {
        std::fprintf(stderr, "window_scan: the scan never reached its sorting step\n");
        return 1;
    }
    std::printf("files %lld, directories %zu\n", static_cast<long long>(workspace.FFileCount),
                workspace.Model.directoryCount());
    std::printf("walk %.0f ms; tree and Files page shown %.0f ms after it\n",
                millisecondsBetween(start, sorting), millisecondsBetween(sorting, shown));
    std::printf("longest the window waited for its events during the walk: %.0f ms (then at %s)\n",
                longestWait, qPrintable(longestAt));
    std::printf("longest it waited from the sorting step until shown: %.0f ms\n", longestAfterWalk);

    // The selected folder's files again, as a click on its node fills them; the watch goes
    // on timing the waits as after the walk.
    longestAfterWalk = 0;
    lastTurn = Clock::now();
    const Clock::time_point refilling = lastTurn;
    watch.start();
    window.FillFiles();
    window.fileList(vorsetta::PageTag::Files)->viewport()->repaint();
    QApplication::processEvents();
    const Clock::time_point refilled = Clock::now();
    watch.stop();
    longestAfterWalk = std::max(longestAfterWalk, millisecondsBetween(lastTurn, refilled));
    std::printf("Files page filled again in %.0f ms; the longest wait meanwhile %.0f ms\n",
                millisecondsBetween(refilling, refilled), longestAfterWalk);

    // The same scan again: its first step frees the model just built.
    sorting = lastTurn = freeing = freed = Clock::time_point{};
    watch.start();
    window.btnScanClick();
    watch.stop();
    if (freed == Clock::time_point{}) {
        std::fprintf(stderr, "window_scan: the second scan never got past freeing the first\n");
        return 1;
    }
    std::printf("second scan: \"Freeing memory\" for %.0f ms\n",
                millisecondsBetween(freeing, freed));
    const Clock::time_point closing = Clock::now();
    window.close();
    QApplication::processEvents();
    std::printf("window closed %.0f ms after it was asked to\n",
                millisecondsBetween(closing, Clock::now()));
    return 0;
}
