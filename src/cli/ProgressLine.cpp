#include "cli/ProgressLine.h"

#include "cli/Utf8Sequence.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace vorsetta {

namespace {

// `line` with every control character (C0, DEL and C1) and every byte that is not UTF-8 made
// "?": file names are any bytes, and one that carries an escape sequence must not move the
// cursor, retitle the window or hide what follows.
std::string printable(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    while (!line.empty()) {
        const std::size_t length = utf8SequenceLength(line);
        const auto lead = static_cast<unsigned char>(line[0]);
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(line[1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
            shown += '?';
            line.remove_prefix(length == 0 ? 1 : length);
        } else {
            shown.append(line.substr(0, length));
            line.remove_prefix(length);
        }
    }
    return shown;
}

} // namespace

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
    std::fprintf(stderr, "\r\033[K%s", printable(line).c_str());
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
