#pragma once

// What the benchmarks of the real main window share: the window over the folders named on
// the command line, with its settings in a fresh temporary folder, never the user's.

#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "workspace/Workspace.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace vorsetta::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs on whatever platform QT_QPA_PLATFORM names, offscreen when unset. Call before the
// application is made.
inline void offscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main window over argv[1..], shown, with its workspace and prompter.
class BenchWindow {
public:
    // False, having said why on stderr, when an argument is not a folder or there is no
    // temporary folder for the settings.
    bool open(int argc, char** argv, const char* tool) {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s DIR...\n", tool);
            return false;
        }
        TfrmQuilmar::StartOptions options;
        // The window takes its folders absolute and free of links, as the program makes them.
        for (int i = 1; i < argc; ++i) {
            std::optional<std::string> folder = realFolder(argv[i]);
            if (!folder) {
                std::fprintf(stderr, "%s: %s: not a folder\n", tool, argv[i]);
                return false;
            }
            options.Folders.push_back(std::move(*folder));
        }
        scratch_ = "/tmp/" + std::string(tool) + ".XXXXXX";
        if (::mkdtemp(scratch_.data()) == nullptr) {
            std::perror("mkdtemp");
            return false;
        }
        options.SettingsPath = scratch_ + "/Vorsetta.ini";
        window_ = std::make_unique<TfrmQuilmar>(workspace_, prompter_, locale_, std::move(options));
        window_->show();
        QApplication::processEvents();
        return true;
    }

    ~BenchWindow() {
        window_.reset();
        // The window only writes its settings when it is closed.
        if (!scratch_.empty())
            ::rmdir(scratch_.c_str());
    }

    [[nodiscard]] TfrmQuilmar& window() const { return *window_; }
    [[nodiscard]] Workspace& workspace() { return workspace_; }

private:
    UserLocale locale_ = UserLocale::fromSystem();
    Workspace workspace_;
    QtPrompter prompter_;
    std::string scratch_;
    std::unique_ptr<TfrmQuilmar> window_;
};

} // namespace vorsetta::bench
