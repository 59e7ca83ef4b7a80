#pragma once

#include "scan/ScanStatus.h"

#include <chrono>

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
    // Wipes the line (before the final output).
    void clear();

    [[nodiscard]] ScanPump pump() {
        return [this](const ScanStatus& status) { show(status); };
    }

private:
    bool enabled_ = false;
    bool drawn_ = false;
    int width_ = 80;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace vorsetta
