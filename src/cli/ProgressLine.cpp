#include "cli/ProgressLine.h"

#include "cli/Utf8Sequence.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

// Whether a line is on the terminal now, for the signal handler.
volatile std::sig_atomic_t gLineDrawn = 0;

constexpr char kWipe[] = "\r\033[K";

extern "C" void wipeAndEnd(int signal) {
    if (gLineDrawn != 0) {
        const ssize_t ignored = ::write(STDERR_FILENO, kWipe, sizeof kWipe - 1);
        (void)ignored;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void ProgressLine::wipeOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = &wipeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        // A signal the parent told us to ignore (a background job's SIGINT) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

ProgressLine::ProgressLine() : enabled_(::isatty(STDERR_FILENO) == 1) {
    winsize size{};
    if (enabled_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20)
        width_ = size.ws_col;
}

ProgressLine::~ProgressLine() {
    clear();
}

bool ProgressLine::due() {
    if (!enabled_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - last_ < std::chrono::milliseconds(100))
        return false;
    last_ = now;
    return true;
}

void ProgressLine::show(const ScanStatus& status) {
    if (!due())
        return;
    std::string line = std::to_string(status.FileCount) + " files  " + std::string(status.Activity);
    if (!status.Path.empty())
        line += "  " + std::string(status.Path);
    draw(std::move(line));
}

void ProgressLine::show(const HuntStatus& status) {
    if (!due())
        return;
    std::string line = std::to_string(status.Progress) + "%  " + status.Panels[1];
    if (!status.Panels[2].empty())
        line += "  " + status.Panels[2];
    draw(std::move(line));
}

void ProgressLine::draw(std::string line) {
    const auto room = static_cast<std::size_t>(width_ - 1);
    if (line.size() > room)
        line = line.substr(0, room / 2) + "~" + line.substr(line.size() - (room - room / 2 - 1));
    // Marked before it is written: a signal that comes once the line is out must find the
    // mark, or the line stays on the terminal after the program.
    gLineDrawn = 1;
    std::fprintf(stderr, "%s%s", kWipe, printable(line).c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::clear() {
    if (drawn_) {
        std::fputs(kWipe, stderr);
        std::fflush(stderr);
        drawn_ = false;
        gLineDrawn = 0;
    }
}

} // namespace vorsetta
