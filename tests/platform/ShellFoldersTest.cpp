#include "platform/ShellFolders.h"

#include "support/Environment.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

// Points HOME and the XDG folders at a fixture home for one test, and puts them back after.
class ShellFoldersTest : public ::testing::Test {
protected:
    ShellFoldersTest() {
        set("HOME", home_.path());
        environment_.set("XDG_CONFIG_HOME", nullptr);
        environment_.set("XDG_DATA_HOME", nullptr);
    }
    void set(const char* name, const std::string& value) { environment_.set(name, value.c_str()); }

    test::Environment environment_;
    test::TempDir home_;
};

TEST_F(ShellFoldersTest, DefaultsUnderTheHomeFolder) {
    const ShellFolders folders = ShellFolders::read();
    EXPECT_EQ(folders.Desktop, home_ / "Desktop");
    EXPECT_EQ(folders.StartMenu, home_ / ".local/share/applications");
}

TEST_F(ShellFoldersTest, XdgFoldersAndUserDirs) {
    const test::TempDir config;
    const test::TempDir data;
    set("XDG_CONFIG_HOME", config.path());
    set("XDG_DATA_HOME", data.path() + "/");
    config.text("user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                  "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                  "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                                  "XDG_DESKTOP_DIR=\"$HOME/Schreib\\\"tisch/\"\n");
    const ShellFolders folders = ShellFolders::read();
    EXPECT_EQ(folders.Desktop, home_ / "Schreib\"tisch");
    EXPECT_EQ(folders.StartMenu, data / "applications");

    config.text("user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
    EXPECT_EQ(ShellFolders::read().Desktop, "/srv/desk");
    // Values the format does not allow leave the default in place.
    config.text("user-dirs.dirs", "XDG_DESKTOP_DIR=\"relative/desk\"\nXDG_DESKTOP_DIR=\"/open\n");
    EXPECT_EQ(ShellFolders::read().Desktop, home_ / "Desktop");
    // A relative XDG variable is invalid and ignored.
    set("XDG_DATA_HOME", "relative");
    EXPECT_EQ(ShellFolders::read().StartMenu, home_ / ".local/share/applications");
}

TEST_F(ShellFoldersTest, TheHomeFolderAsDesktopSwitchesItOff) {
    home_.text(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    EXPECT_EQ(ShellFolders::read().Desktop, "");
    home_.text(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME\"\n");
    EXPECT_EQ(ShellFolders::read().Desktop, "");
}

TEST_F(ShellFoldersTest, SymbolicLinksAreResolvedAsAScanWouldSeeThem) {
    const std::string real = home_.dir("data/Desktop");
    ASSERT_EQ(::symlink("data/Desktop", (home_ / "Desktop").c_str()), 0);
    EXPECT_EQ(ShellFolders::read().Desktop, real);
}

// The peak memory of this process so far, in MiB.
long peakMemoryMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// ShellFolders::read() in a child process given two seconds and, where no sanitizer needs the
// address space, 1 GiB: the Desktop it found, with the memory it took when that was over
// 64 MiB, or how it was stopped.
std::string desktopReadInAChild() {
    return test::inChildProcess([] {
        ::alarm(2);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        const long before = peakMemoryMiB();
        std::string desktop = ShellFolders::read().Desktop;
        if (const long took = peakMemoryMiB() - before; took > 64)
            desktop += " after taking " + std::to_string(took) + " MiB";
        return desktop;
    });
}

// Whatever stands in user-dirs.dirs' place is read through the reader of regular files: a
// FIFO is not waited for and a device is not read without end; both leave the default
// Desktop. A link to a real file, as dotfile managers put there, is followed.
TEST_F(ShellFoldersTest, UserDirsThatIsNoRegularFileIsNotRead) {
    const std::string config = home_.dir(".config");
    const std::string userDirs = config + "/user-dirs.dirs";
    const std::string real =
        home_.text("dotfiles/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
    ASSERT_EQ(::mkfifo((home_ / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string target; // of a link in user-dirs.dirs' place; empty: a FIFO there
        std::string desktop;
    };
    const Case cases[] = {
        {"a FIFO", "", home_ / "Desktop"},
        {"a link to a FIFO", home_ / "fifo", home_ / "Desktop"},
        {"a link to /dev/zero", "/dev/zero", home_ / "Desktop"},
        {"a link to a file", real, "/srv/desk"},
    };
    for (const Case& c : cases) {
        ::unlink(userDirs.c_str());
        if (c.target.empty())
            ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0);
        else
            ASSERT_EQ(::symlink(c.target.c_str(), userDirs.c_str()), 0);
        EXPECT_EQ(desktopReadInAChild(), c.desktop) << c.what;
    }
}

} // namespace
} // namespace vorsetta
