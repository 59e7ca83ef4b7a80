#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorsetta {
namespace {

using test::runProcess;
using test::TempDir;

// Fills `folder` with a random tree of the kinds that make a walk go wrong: long chains and
// wide folders, folders that cannot be listed or searched, links, FIFOs, hard links, empty
// and sparse files, names that are not UTF-8, and the archive folder at the root.
class RandomTree {
public:
    RandomTree(const TempDir& tmp, unsigned seed) : tmp_(tmp), random_(seed) {}

    // `wide`: with a folder big enough that its statx calls are shared among threads in
    // several pieces.
    void build(bool wide) {
        tmp_.dir("Qvr Tray");
        tmp_.file("Qvr Tray/kept", 3000);
        for (int i = 0; wide && i < 18000; ++i) {
            const std::string name = "wide/" + std::to_string(i);
            if (i % 1000 == 7)
                tmp_.dir(name);
            else if (i % 100 == 3)
                ASSERT_EQ(::symlink("gone", (tmp_ / name).c_str()), 0);
            else
                tmp_.file(name, static_cast<std::uint64_t>(i % 37) * 97);
        }
        folder("", 0);
        ::chmod(tmp_.path().c_str(), 0755);
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void folder(const std::string& relative, int depth) {
        const std::string here = relative.empty() ? tmp_.path() : tmp_ / relative;
        const auto at = [&relative](const std::string& name) {
            return relative.empty() ? name : relative + "/" + name;
        };
        const int files = below(6) == 0 ? 100 + below(300) : below(12);
        for (int i = 0; i < files; ++i) {
            const std::string name = (below(9) == 0 ? "\xff" : "") + std::to_string(i) + ".f";
            switch (below(12)) {
            case 0:
                ASSERT_EQ(::symlink(below(2) == 0 ? "nowhere" : "..", (here + "/" + name).c_str()),
                          0);
                break;
            case 1:
                ASSERT_EQ(::mkfifo((here + "/" + name).c_str(), 0644), 0);
                break;
            case 2:
                if (!lastFile_.empty()) {
                    ASSERT_EQ(::link(lastFile_.c_str(), (here + "/" + name).c_str()), 0);
                }
                break;
            case 3: {
                const int fd = ::open((here + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
                ASSERT_EQ(::ftruncate(fd, 1 << (10 + below(20))), 0);
                ::close(fd);
                break;
            }
            default:
                lastFile_ = tmp_.file(at(name), static_cast<std::uint64_t>(below(3) * below(9000)));
            }
        }
        // Wide near the root, then mostly chains, up to some 400 folders in all.
        const int folders = ++folders_ > 400 ? 0 : depth < 3 ? 2 + below(5) : below(5) / 2;
        for (int i = 0; i < folders; ++i) {
            const std::string name = at("d" + std::to_string(i));
            tmp_.dir(name);
            folder(name, depth + 1);
            switch (below(25)) {
            case 0:
                ::chmod((tmp_ / name).c_str(), 0); // neither listed nor searched
                break;
            case 1:
                ::chmod((tmp_ / name).c_str(), 0311); // searched, not listed
                break;
            case 2:
                ::chmod((tmp_ / name).c_str(), 0644); // listed, not searched
                break;
            default:
                ::chmod((tmp_ / name).c_str(), 0755);
            }
        }
        // A long chain now and then, below any folder.
        if (below(30) == 0)
            for (std::string chain = at("chain"); chain.size() < relative.size() + 600;
                 chain += "/c") {
                tmp_.dir(chain);
                if (below(10) == 0)
                    tmp_.file(chain + "/f", 10);
            }
    }

    const TempDir& tmp_;
    std::mt19937 random_;
    std::string lastFile_;
    int folders_ = 0;
};

// The scan's JSON with every file, as someone who may not read everything sees it.
std::string scanJson(const std::string& root, unsigned threads) {
    std::vector<std::string> arguments = {"scan", "--json", "--files",
                                          "--threads=" + std::to_string(threads), root};
    std::string program = VORSETTA_CLI;
    if (::geteuid() == 0) {
        // Root reads every folder: the unreadable ones need an ordinary user.
        arguments.insert(arguments.begin(),
                         {"--reuid=65534", "--regid=65534", "--clear-groups", VORSETTA_CLI});
        program = "/usr/bin/setpriv";
    }
    const test::ProcessResult result = runProcess(program, arguments);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // The time it took is the one figure allowed to differ.
    return std::regex_replace(result.Out, std::regex("\"elapsed\":\"[0-9:]*\""), "");
}

TEST(ParallelScan, GivesTheOneThreadModelToTheByteOnRandomTrees) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        TempDir tmp;
        RandomTree(tmp, seed).build(seed == 1);
        const std::string alone = scanJson(tmp.path(), 1);
        ASSERT_GT(alone.size(), 1000U);
        for (unsigned threads : {2U, 7U, 16U})
            ASSERT_EQ(scanJson(tmp.path(), threads), alone)
                << "seed " << seed << ", " << threads << " threads";
        // TempDir removes the tree; folders it cannot enter are opened again first.
        runProcess("/bin/chmod", {"-R", "u+rwx", tmp.path()});
    }
}

} // namespace
} // namespace vorsetta
