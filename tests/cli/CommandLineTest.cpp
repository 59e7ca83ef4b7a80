#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vorsetta {
namespace {

using test::runProcess;
using test::TempDir;

// Command lines as a terminal user types them, with the exit status and what each prints:
// `out` and `err` must be found in stdout and stderr (an empty `err` must be all of it).
TEST(CommandLine, OptionsOperandsAndStatuses) {
    TempDir tmp;
    tmp.file("f.txt", 3);
    const std::string& p = tmp.path();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    const std::string unknown = " (see vorsetta-cli --help)\n";
    const Case cases[] = {
        // Options before, after and among the roots; "--" ends them.
        {{"scan", p, "--json"}, 0, "{\"format\":\"vorsetta-scan\"", ""},
        {{"scan", "--", p}, 0, ": 1 files, 3 bytes", ""},
        {{"scan", "-H", "--", p}, 0, ": 1 files, 3 B", ""},
        {{"scan", "--", "--json"}, 2, "", "vorsetta-cli: --json: No such file or directory\n"},
        {{"hunt", "-q", "--phases= zero-size , temporary", p},
         0,
         "Temporary and zero-size files: Done\n(Time elapsed: ",
         ""},
        {{"hunt", p, "--phases", "oldest"}, 0, "Oldest access: Done\nOldest Access:\n" + p, ""},
        // Help and bad input.
        {{"--help"}, 0, "Commands:\nvorsetta-cli scan ", ""},
        {{"-h"}, 0, "Exit status: 0 done", ""},
        {{"--version"}, 0, "vorsetta-cli 2.53 build 79\n", ""},
        {{"scan", "-V", p}, 0, "vorsetta-cli 2.53 build 79\n", ""},
        {{}, 2, "Commands:", ""},
        {{"help", "hunt"}, 0, "vorsetta-cli hunt [--phases LIST]", ""},
        {{"scan", "--help"}, 0, "  -H, --human ", ""},
        {{"hunt", p, "-h"}, 0, "  -q, --quiet ", ""},
        {{"--bogus"}, 2, "", "vorsetta-cli: unknown option --bogus" + unknown},
        {{"frobnicate"}, 2, "", "vorsetta-cli: unknown command frobnicate" + unknown},
        {{"help", "frobnicate"}, 2, "", "vorsetta-cli: unknown command frobnicate" + unknown},
        {{"scan", "--bogus=1", p}, 2, "", "vorsetta-cli: unknown option --bogus" + unknown},
        {{"scan", "-Hx", p}, 2, "", "vorsetta-cli: unknown option -x" + unknown},
        {{"scan", "--json=1", p}, 2, "", "vorsetta-cli: --json takes no value\n"},
        {{"scan", "--files", p}, 2, "", "vorsetta-cli: --files needs --json\n"},
        {{"scan", "--json", "-H", p},
         2,
         "",
         "vorsetta-cli: --human is for the plain output, not --json\n"},
        {{"hunt", "--save"}, 2, "", "vorsetta-cli: --save needs a value\n"},
        {{"hunt", "--phases", "dupes,,oldest", p}, 2, "", "vorsetta-cli: unknown phase \"\""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments)
            line += " " + argument;
        const auto result = runProcess(VORSETTA_CLI, c.arguments,
                                       {"VORSETTA_CONFIG=" + tmp / "config/Vorsetta.ini"});
        EXPECT_EQ(result.ExitCode, c.status) << line << "\n" << result.Err;
        EXPECT_NE(result.Out.find(c.out), std::string::npos) << line << "\n" << result.Out;
        if (c.status == 0) {
            EXPECT_EQ(result.Err, "") << line;
        } else {
            EXPECT_EQ(result.Err.rfind(c.err, 0), 0U) << line << "\n" << result.Err;
        }
        if (c.status == 2 && !c.err.empty()) {
            EXPECT_EQ(result.Out, "") << line;
        }
    }
    // Nothing there was written, so the settings folder was not made.
    EXPECT_FALSE(std::filesystem::exists(tmp / "config"));
}

// Ctrl+C during a scan on a terminal: the progress line is wiped and the program ends by the
// signal, which a shell reports as status 130.
TEST(CommandLine, InterruptWipesTheProgressLine) {
    TempDir tmp;
    // Enough folders that a scan on one thread is most often still running at the stop.
    for (int i = 0; i < 20000; ++i)
        tmp.dir("d" + std::to_string(i / 100) + "/" + std::to_string(i));
    // One scan on a terminal, stopped once it has drawn its first line and then sent Ctrl+C.
    // Returns false when the scan had already ended by then: the tree takes a few hundredths
    // of a second, which a loaded machine can let pass before the stop.
    const auto interruptOnce = [&tmp](int& status, std::string& seen) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(terminal, 0);
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, devnull, 1);
        posix_spawn_file_actions_adddup2(&actions, terminal, 2);
        std::string program = VORSETTA_CLI;
        std::string command = "scan";
        std::string oneThread = "--threads=1"; // the slower walk: a stop that comes in time
        std::string root = tmp.path();
        char* argv[] = {program.data(), command.data(), oneThread.data(), root.data(), nullptr};
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(terminal);
        ::close(devnull);

        char buffer[4096];
        pollfd wait{master, POLLIN, 0};
        while (seen.find("files") == std::string::npos && ::poll(&wait, 1, 10000) == 1) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        ::kill(child, SIGSTOP);
        const bool stoppedInTime = ::waitpid(child, &status, WNOHANG) == 0;
        if (stoppedInTime) {
            ::kill(child, SIGINT);
            ::kill(child, SIGCONT);
            EXPECT_EQ(::waitpid(child, &status, 0), child);
        }
        // Everything the program wrote, up to the end of the terminal with its last writer.
        for (ssize_t n = 0;
             ::poll(&wait, 1, 5000) == 1 && (n = ::read(master, buffer, sizeof buffer)) > 0;)
            seen.append(buffer, static_cast<std::size_t>(n));
        ::close(master);
        return stoppedInTime;
    };
    int status = 0;
    std::string seen;
    bool interrupted = false;
    for (int attempt = 0; attempt < 20 && !interrupted; ++attempt) {
        seen.clear();
        interrupted = interruptOnce(status, seen);
    }
    ASSERT_TRUE(interrupted) << "every scan ended before it could be stopped";
    ASSERT_NE(seen.find("files"), std::string::npos) << seen;
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(128 + WTERMSIG(status), 130);
    EXPECT_TRUE(seen.ends_with("\r\033[K")) << seen;
}

} // namespace
} // namespace vorsetta
