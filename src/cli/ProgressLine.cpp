#include "cli/ProgressLine.h"

#include <cstdio>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vorsetta {

ProgressLine::ProgressLine() : enabled_(::isatty(STDERR_FILENO) == 1) {
    winsize size{};
    if (enabled_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20)
        width_ = size.ws_col;
}

ProgressLine::~ProgressLine() {
    clear();
}

void ProgressLine::show(const ScanStatus& status) {
    if (!enabled_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - last_ < std::chrono::milliseconds(100))
        return;
    last_ = now;
    std::string line = std::to_string(status.FileCount) + " files  " + std::string(status.Activity);
    if (!status.Path.empty())
        line += "  " + std::string(status.Path);
    const auto room = static_cast<std::size_t>(width_ - 1);
    if (line.size() > room)
        line = line.substr(0, room / 2) + "~" + line.substr(line.size() - (room - room / 2 - 1));
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::clear() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

} // namespace vorsetta
