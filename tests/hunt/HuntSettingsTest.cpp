/*
 * Checks how readHuntSettings fills a Workspace, first from an ini file that does not exist and
 * then from one that sets some keys and leaves others out.
 */
#include "hunt/HuntSettings.h"

#include "settings/Settings.h"
#include "support/TempDir.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(HuntSettings, FirstRunDefaults) {
    test::TempDir tmp;
    Workspace ws;
    // Changed from its default of true, so the comparison with PhaseFlags{} fails if an absent key
    // leaves the old value standing.
    ws.Phases.PHDupes = false;
    readHuntSettings(ws, Settings(tmp / "none.ini"));
    EXPECT_TRUE(ws.IFT);
    EXPECT_EQ(ws.TempExtensions, (std::vector<std::string>{"TMP", "BAK", "$$$", "OLD"}));
    EXPECT_EQ(ws.Phases, PhaseFlags{});
    EXPECT_EQ(ws.Options, OptionFlags{});
    EXPECT_EQ(ws.FTmpDir.back(), '/');
    EXPECT_EQ(ws.FTempDir.back(), '/');
}

TEST(HuntSettings, StoredFlagsAndExtensions) {
    test::TempDir tmp;
    const std::string ini = tmp.text("Vorsetta.ini", "[Position]\r\nIFT=0\r\n"
                                                     "[Options]\r\nIncludeTilde=0\r\n"
                                                     "OldStyleList=1\r\nCount=2\r\nEXT-1=TMP\r\n"
                                                     "EXT-3=OLD\r\n"
                                                     "[Properties]\r\nPHSameName=0\r\n"
                                                     "PHCRC=0\r\nPHStupid=yes\r\nPHSizeName=2\r\n");
    Workspace ws;
    readHuntSettings(ws, Settings(ini));
    EXPECT_FALSE(ws.IFT);
    // Count is 2, so EXT-1 gives TMP and the absent EXT-2 gives ERROR, while EXT-3 lies past the
    // count and is ignored.
    EXPECT_EQ(ws.TempExtensions, (std::vector<std::string>{"TMP", "ERROR"}));
    EXPECT_FALSE(ws.Options.IncludeTilde);
    EXPECT_TRUE(ws.Options.OldStyleList);
    EXPECT_TRUE(ws.Options.IncludeTMP);
    EXPECT_FALSE(ws.Phases.PHSameName);
    EXPECT_TRUE(ws.Phases.PHTemporary);
    EXPECT_FALSE(ws.Phases.PHCRC);
    EXPECT_FALSE(ws.Phases.PHStupid); // "yes" is no number: the default
    // Stored as 2: a number other than 1 can switch a flag on too.
    EXPECT_TRUE(ws.Phases.PHSizeName);
}

} // namespace
} // namespace vorsetta
