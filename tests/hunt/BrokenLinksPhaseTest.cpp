/*
 * Checks the hunt for broken shortcuts, first its folder test alone and then whole runs over a
 * small tree on disk. LinksFixture writes the tree, scans it and names its Desktop and apps
 * folders in the workspace. Its run() hunts and returns the listed paths in order, so a test
 * steers a run by changing those two folders beforehand.
 */
#include "hunt/BrokenLinksPhase.h"
#include "hunt/HuntContext.h"
#include "hunt/HuntDriver.h"

#include "ScannedTree.h"
#include "support/ShellLinkBuilder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vorsetta {
namespace {

using Paths = std::vector<std::string>;

// The comparison is by characters, not by path parts: Desktop2 counts as inside Desktop, while a
// parent folder or a different case does not.
TEST(BrokenLinksPhase, LocationIsAPlainPrefixOfEitherFolder) {
    struct Case {
        const char* dir;
        const char* desktop;
        const char* startMenu;
        bool inside;
    };
    const Case cases[] = {
        {"/home/ann/Desktop", "/home/ann/Desktop", "/home/ann/apps", true},
        {"/home/ann/Desktop/sub", "/home/ann/Desktop", "/home/ann/apps", true},
        {"/home/ann/apps/Games/old", "/home/ann/Desktop", "/home/ann/apps", true},
        {"/home/ann/Desktop2", "/home/ann/Desktop", "/home/ann/apps", true},
        {"/home/ann/desktop", "/home/ann/Desktop", "/home/ann/apps", false},
        {"/home/ann", "/home/ann/Desktop", "/home/ann/apps", false},
        {"/home/ann/Documents", "/home/ann/Desktop", "/home/ann/apps", false},
        {"/home/ann/apps", "", "/home/ann/apps", true},
        {"/home/ann/Documents", "", "/home/ann/apps", false},
        {"/home/ann/Documents", "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrokenLinksPhase::inShortcutFolder(c.dir, c.desktop, c.startMenu), c.inside)
            << c.dir << " in " << c.desktop << " or " << c.startMenu;
}

struct LinksFixture : test::ScannedTree {
    LinksFixture() {
        // Commands are looked up in this new folder alone, so Exec=no-such cannot be met by a
        // program installed on the machine.
        system.SearchPath = tmp.dir("bin");
        system.Probe.ByLabelDir = tmp / "no-labels";
        system.Probe.SysDevBlockDir = tmp / "no-sys";
        // The target of the working shortcuts; Files/deleted.txt is never created, which is what
        // breaks the others.
        tmp.file("Files/kept.txt", 10);
        // One broken shortcut of every kind, and one that works, in each place; the names
        // begin with a letter of the place, so the list's order by name is plain to see.
        const std::pair<const char*, const char*> places[] = {
            {"Desktop", "d"},  {"Desktop/sub", "s"}, {"apps/Games", "a"},
            {"Desktop2", "t"}, {"Other", "o"},       {"Desktop/unmarked", "u"}};
        // Each place gets three broken shortcuts and two working ones; "Desktop/sub" with "s"
        // gives Desktop/sub/s-gone.lnk and so on.
        for (const auto& [folder, letter] : places) {
            const std::string at = std::string(folder) + "/" + letter;
            tmp.text(at + "-gone.lnk", test::shellLinkTo(tmp / "Files/deleted.txt"));
            tmp.text(at + "-kept.LNK", test::shellLinkTo(tmp / "Files/kept.txt"));
            tmp.text(at + "-gone.desktop", "[Desktop Entry]\nType=Application\nExec=no-such\n");
            link(tmp / "Files/deleted.txt", at + "-gone-symlink");
            link(tmp / "Files/kept.txt", at + "-kept-symlink");
        }
        // Not shortcuts, whatever they hold.
        tmp.text("Desktop/LINK.LNK.TXT", "damaged");
        tmp.text("Desktop/notes.txt", "damaged");
        // A damaged shell link is listed, and the hunt goes on past it.
        tmp.text("apps/damaged.lnk", "damaged");
        // The scan follows the last file written, so that the model holds them all, and unmark()
        // then works on the scanned tree.
        scan();
        unmark("Desktop/unmarked");
        ws.FDesktopDir = tmp / "Desktop";
        ws.FStartMenuDir = tmp / "apps";
    }

    // A function of its own because ASSERT_EQ returns without a value, which a constructor does
    // not allow; a failure leaves only this call.
    void link(const std::string& target, const std::string& relative) const {
        ASSERT_EQ(::symlink(target.c_str(), (tmp / relative).c_str()), 0);
    }

    // Runs the phase and returns the listed shortcuts.
    Paths run() {
        // The callback is counted to show that the phase reports once for each file of the model,
        // including those in unmarked folders or outside both shortcut folders.
        int pumps = 0;
        HuntContext context(ws, [&](const HuntStatus&) { ++pumps; });
        BrokenLinksPhase(system).run(context);
        EXPECT_EQ(pumps, static_cast<int>(ws.Model.AllFiles.size()));
        EXPECT_EQ(context.status().Panels[1], "Done");
        EXPECT_EQ(context.status().Panels[2], "");
        EXPECT_TRUE(ws.pageShown(PageTag::BrokenLinks));
        return paths(ws.lsvLink);
    }

    LinkSystem system;
};

TEST(BrokenLinksPhase, ListsTheBrokenShortcutsOfBothFoldersByName) {
    LinksFixture f;
    // Four places lie inside and are marked, so 4 x 3 broken shortcuts and the damaged one make
    // 13. The order goes by file name, not path: damaged.lnk comes after the d- names and before
    // the s- names, and "-" sorts before "." within a place.
    EXPECT_EQ(f.run(),
              (Paths{"apps/Games/a-gone-symlink", "apps/Games/a-gone.desktop",
                     "apps/Games/a-gone.lnk", "Desktop/d-gone-symlink", "Desktop/d-gone.desktop",
                     "Desktop/d-gone.lnk", "apps/damaged.lnk", "Desktop/sub/s-gone-symlink",
                     "Desktop/sub/s-gone.desktop", "Desktop/sub/s-gone.lnk",
                     "Desktop2/t-gone-symlink", "Desktop2/t-gone.desktop", "Desktop2/t-gone.lnk"}));
}

TEST(BrokenLinksPhase, AnUnknownDesktopLeavesOnlyTheStartMenu) {
    LinksFixture f;
    // An empty string is a prefix of every path, yet a cleared folder must match nothing;
    // otherwise Other would be listed too.
    f.ws.FDesktopDir.clear();
    EXPECT_EQ(f.run(), (Paths{"apps/Games/a-gone-symlink", "apps/Games/a-gone.desktop",
                              "apps/Games/a-gone.lnk", "apps/damaged.lnk"}));
}

TEST(BrokenLinksPhase, EmptiesTheListOfAnEarlierHuntAndRunsSecondInTheHunt) {
    LinksFixture f;
    ASSERT_FALSE(f.run().empty());
    // With neither folder known nothing can match, so an entry left in the list could only come
    // from the run before.
    f.ws.FDesktopDir.clear();
    f.ws.FStartMenuDir.clear();
    EXPECT_EQ(f.run(), Paths{});

    // The driver is not handed the fixture's LinkSystem, unlike the runs above.
    HuntDriver driver;
    f.ws.FStartMenuDir = f.tmp / "apps";
    f.ws.Phases = PhaseFlags{};
    f.ws.Phases.PHDupes = false;
    driver.run(f.ws, nullptr);
    // Stops the test here if there are too few reports, since the next line reads the second one.
    ASSERT_GE(driver.reports().size(), 2u);
    EXPECT_EQ(driver.reports()[1].Name, "Broken links");
    // The desktop is still cleared, which leaves three from apps/Games and apps/damaged.lnk.
    EXPECT_EQ(f.paths(f.ws.lsvLink).size(), 4u);
}

} // namespace
} // namespace vorsetta
