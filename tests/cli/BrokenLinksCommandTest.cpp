/*
 * Runs the command-line program against a temporary home folder and checks which shortcuts it
 * reports as broken, first in the JSON output, then in the plain text and the saved list. Both
 * runs share the same files and environment, so they must find the same shortcuts.
 */
#include "JsonQuery.h"
#include "support/RunProcess.h"
#include "support/ShellLinkBuilder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vorsetta {
namespace {

// A home folder to hunt in, whose Desktop is renamed by user-dirs.dirs; the CLI finds its
// Desktop and applications folders the way the program does.
TEST(BrokenLinksCommand, ListsTheBrokenShortcutsOfTheUsersFolders) {
    const test::TempDir home;
    home.text(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    // Files/deleted.txt is never created, which breaks the link. The same content is written to
    // three folders, so only the location decides whether it is listed.
    const std::string link = test::shellLinkTo(home / "Files/deleted.txt");
    home.text("Bureau/gone.lnk", link);
    home.text("Bureau/damaged.lnk", "damaged");
    // The counterpart that must not be reported: its command, sh, can be found, unlike
    // no-such-program below.
    home.text("Bureau/ok.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c true\n");
    home.text(".local/share/applications/Games/gone.desktop",
              "[Desktop Entry]\nType=Application\nExec=no-such-program %U\n");
    // The target is relative to Bureau, so it names the same absent file as the shell link.
    ASSERT_EQ(::symlink("../Files/deleted.txt", (home / "Bureau/gone").c_str()), 0);
    // Neither folder: never tested.
    home.text("Desktop/gone.lnk", link);
    home.text("Files/gone.lnk", link);

    // Points the home, configuration and data folders into the temporary folder, keeping the
    // user's own settings and shortcuts out of the result. The / operator binds tighter than +, so
    // each path is joined before its variable name is prepended.
    const std::vector<std::string> environment = {
        "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home / ".config",
        "XDG_DATA_HOME=" + home / ".local/share", "VORSETTA_CONFIG=" + home / "Vorsetta.ini"};
    const auto json = test::runProcess(
        VORSETTA_CLI, {"hunt", "--json", "--phases", "links", home.path()}, environment);
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Sorted by name: "gone", "gone.desktop", "gone.lnk".
    EXPECT_EQ(test::jq(json.Out, "[.brokenLinks[].path, .status]"),
              "[\"" + home / "Bureau/damaged.lnk" + "\",\"" + home / "Bureau/gone" + "\",\"" +
                  home / ".local/share/applications/Games/gone.desktop" + "\",\"" +
                  home / "Bureau/gone.lnk" + "\",\"Done\"]");

    const std::string saved = home.dir("saved");
    const auto plain = test::runProcess(
        VORSETTA_CLI, {"hunt", "--phases", "links", "--save", saved, home.path()}, environment);
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    // rfind with position 0 matches only at the start, so this checks how the output begins and
    // leaves the rest open.
    EXPECT_EQ(plain.Out.rfind(
                  "Broken links: Done\nBroken Links:\n" + home / "Bureau/damaged.lnk" + "\n", 0),
              0U)
        << plain.Out;
    const std::string list = test::contentOf(saved + "/Broken Links.txt");
    EXPECT_NE(list.find("gone.desktop"), std::string::npos) << list;
    EXPECT_EQ(list.find("ok.desktop"), std::string::npos) << list;
}

} // namespace
} // namespace vorsetta
