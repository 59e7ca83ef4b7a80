#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vorsetta {
namespace {

// What one progress line draws on a terminal: stderr is a pseudo-terminal while it runs.
std::string drawnOnTerminal(const std::string& detail) {
    int master = -1;
    int terminal = -1;
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master, &terminal, nullptr, &raw, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    {
        ProgressLine line;
        HuntStatus status;
        status.Progress = 40;
        status.Panels[1] = "Finding";
        status.Panels[2] = detail;
        line.show(status);
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(terminal);
    std::string drawn;
    char buffer[4096];
    pollfd ready{master, POLLIN, 0};
    while (::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        drawn.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    return drawn;
}

TEST(ProgressLine, FileNamesCannotSteerTheTerminal) {
    struct Case {
        std::string detail;
        std::string shown;
    };
    const Case cases[] = {
        {"r\xC3\xA9sum\xC3\xA9.doc", "r\xC3\xA9sum\xC3\xA9.doc"}, // UTF-8 stays
        {"a\033]0;title\007b", "a?]0;title?b"},                   // C0 controls
        {"new\nline\rcr\x7F", "new?line?cr?"},                    // line breaks, DEL
        {"c1\xC2\x9B"
         "2J",
         "c1?2J"}, // C1 CSI as UTF-8
        {"raw\x9B"
         "2J\xFF",
         "raw?2J?"}, // bytes that are not UTF-8
    };
    for (const Case& c : cases) {
        // The line's own escapes: back to the start and wipe, then the text, then wipe again.
        EXPECT_EQ(drawnOnTerminal(c.detail), "\r\033[K40%  Finding  " + c.shown + "\r\033[K")
            << c.shown;
    }
}

} // namespace
} // namespace vorsetta
