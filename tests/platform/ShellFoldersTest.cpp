#include "platform/ShellFolders.h"

#include "support/Environment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace
} // namespace vorsetta
