#pragma once

#include "hunt/HuntStatus.h"
#include "scan/ScanStatus.h"

#include <chrono>
#include <string>

namespace vorsetta {

// A one-line progress report on stderr, redrawn in place at most ten times a second, and
// only when stderr is a terminal.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const ScanStatus& status);
    // A hunt's progress: the percentage, the step and its detail.
    void show(const HuntStatus& status);
    // Wipes the line (before the final output).
    void clear();

    // Makes Ctrl+C (SIGINT) and SIGTERM wipe a line that is drawn before the program ends by
    // the signal, as it would without the handler (a shell reports 130 for Ctrl+C).
    static void wipeOnInterrupt();

    [[nodiscard]] ScanPump pump() {
        return [this](const ScanStatus& status) { show(status); };
    }

private:
    // True when a line is to be drawn now: on a terminal, at most ten times a second.
    bool due();
    void draw(std::string line);

    bool enabled_ = false;
    bool drawn_ = false;
    int width_ = 80;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace vorsetta
