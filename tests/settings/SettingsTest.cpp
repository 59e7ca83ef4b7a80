/*
 * Checks how window placement, fonts, flags, extensions and the total of freed kilobytes pass
 * between structs and an INI file. Reads take stored values and fill the gaps from defaults, some
 * of them computed from the screen size or handed in by the caller. Writes are compared with the
 * exact text of the file, so the order of sections and names counts as well. A value written
 * through a Settings object shows in its next read. IFT links the two sides: while it is missing
 * or nonzero, start-up puts four built-in extensions before the stored ones, and writeClose() ends
 * that by storing 0.
 */
#include "settings/Settings.h"
#include "settings/IniWriteError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorsetta {
namespace {

namespace fs = std::filesystem;
using test::contentOf;
using test::TempDir;

using Strings = std::vector<std::string>;

constexpr ScreenSize kScreen{1920, 1080};

// Fonts a window might have by now, different from the design fonts.
FontGroups currentFonts() {
    // The four fonts differ from one another in name and size, so a group stored or read in
    // another's place shows up.
    return {StoredFont{"Mono A", 10}, StoredFont{"Sans B", 11}, StoredFont{"Tab C", 12},
            StoredFont{"Bar D", 13}};
}

TEST(Settings, AnEmptyStoreGivesTheDefaultsOfTheLayout) {
    TempDir tmp;
    const Settings settings(tmp / "Brennick/Vorsetta.ini");
    const StartupSettings start = settings.readStartup(kScreen, Settings::designFonts());
    EXPECT_TRUE(start.IFT);
    // The position follows from the screen: 213 is 1920 div 9 and 154 is 1080 div 7. The height of
    // 770 is 5 * 154; multiplying before dividing would give 771.
    EXPECT_EQ(start.Placement.Left, 213);
    EXPECT_EQ(start.Placement.Top, 154);
    EXPECT_EQ(start.Placement.Width, 1491); // (1920 div 9) * 7, not 1920 * 7 div 9
    EXPECT_EQ(start.Placement.Height, 770);
    EXPECT_EQ(start.Placement.TWidth, 150);
    EXPECT_EQ(start.Fonts,
              (FontGroups{StoredFont{"Courier New", 9}, StoredFont{"MS Sans Serif", 8},
                          StoredFont{"Comic Sans MS", 8}, StoredFont{"Comic Sans MS", 8}}));
    EXPECT_EQ(start.Options, (OptionFlags{.IncludeTMP = true,
                                          .IncludeTEMP = true,
                                          .IncludeTilde = true,
                                          .NetworkLink = false,
                                          .RemovableLink = false,
                                          .RewriteDates = false,
                                          .ShowHints = true,
                                          .OldStyleList = false}));
    // An empty store has no IFT, which counts as a first run, so the built-in extensions are there
    // without any stored count.
    EXPECT_EQ(start.TempExtensions, (Strings{"TMP", "BAK", "$$$", "OLD"}));
    // The workspace starts with the same flags before any settings are read.
    EXPECT_EQ(start.Options, OptionFlags{});
    // This ties the defaults of the store to those of the struct. The next check spells them out,
    // so that changing both together does not pass unnoticed.
    EXPECT_EQ(settings.readPhaseFlags(), PhaseFlags{});
    EXPECT_EQ(settings.readPhaseFlags(), (PhaseFlags{.PHTemporary = true,
                                                     .PHZeroSize = true,
                                                     .PHSameName = true,
                                                     .PHLinks = true,
                                                     .PHOldest = true,
                                                     .PHGreatest = true,
                                                     .PHDupes = true,
                                                     .PHCRC = true,
                                                     .PHSizeName = false,
                                                     .PHStupid = false}));
    // The fonts the window has at the moment stand in for fonts not stored.
    EXPECT_EQ(settings.readStartup(kScreen, currentFonts()).Fonts, currentFonts());
    EXPECT_EQ(settings.readFonts(currentFonts()), currentFonts());
    // Reading made neither the folder nor the file.
    EXPECT_FALSE(fs::exists(tmp / "Brennick"));
}

TEST(Settings, StartUpReadsStoredValuesAndTheExtensionsTheCountBounds) {
    struct Case {
        const char* file;
        WindowPlacement placement;
        Strings extensions;
    };
    // The first row stores a TWidth of 0, which is a value and must not turn into the default of
    // 150. In the third, IFT=2 counts as set, so LOG comes after the built-in four; Left is no
    // number and Top is beyond 32 bits, and both fall back, to 213 and 154. A negative count, as
    // in the last row, reads no extensions at all.
    const Case cases[] = {
        {"[Position]\nLeft=0x64\nTWidth=0\nIFT=1\n",
         {100, 154, 1491, 770, 0},
         Strings{"TMP", "BAK", "$$$", "OLD"}},
        // Count 2 with the second value missing: its default; the third is never read.
        {"[Position]\nIFT=0\n[Options]\nCount=2\nEXT-1=TMP\nEXT-3=OLD\n",
         {213, 154, 1491, 770, 150},
         Strings{"TMP", "ERROR"}},
        {"[Position]\nIFT=2\nLeft=x\nTop=99999999999\n[Options]\nCount=1\nEXT-1=LOG\n",
         {213, 154, 1491, 770, 150},
         Strings{"TMP", "BAK", "$$$", "OLD", "LOG"}},
        {"[Position]\nIFT=0\n[Options]\nCount=-3\nEXT-1=LOG\n",
         {213, 154, 1491, 770, 150},
         Strings{}},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        const Settings settings(tmp.text("Vorsetta.ini", c.file));
        // The fallback fonts play no part in these rows; only placement and extensions are
        // compared.
        const StartupSettings start = settings.readStartup(kScreen, currentFonts());
        EXPECT_EQ(start.Placement.Left, c.placement.Left) << c.file;
        EXPECT_EQ(start.Placement.Top, c.placement.Top) << c.file;
        EXPECT_EQ(start.Placement.Width, c.placement.Width) << c.file;
        EXPECT_EQ(start.Placement.Height, c.placement.Height) << c.file;
        EXPECT_EQ(start.Placement.TWidth, c.placement.TWidth) << c.file;
        EXPECT_EQ(start.TempExtensions, c.extensions) << c.file;
    }
}

TEST(Settings, AHugeStoredCountIsBounded) {
    TempDir tmp;
    // IFT=0 keeps the built-in extensions out, so the size of the list is exactly the number of
    // stored values read.
    const Settings settings(
        tmp.text("Vorsetta.ini", "[Position]\nIFT=0\n[Options]\nCount=2000000000\nEXT-1=LOG\n"));
    const Strings extensions = settings.readStartup(kScreen, currentFonts()).TempExtensions;
    // The check has to stop the test on failure, since front() and back() need a list that is not
    // empty. Only EXT-1 is in the file; the places after it, up to the bound, are filled with
    // "ERROR".
    ASSERT_EQ(extensions.size(), Settings::kMaxStoredExtensions);
    EXPECT_EQ(extensions.front(), "LOG");
    EXPECT_EQ(extensions.back(), "ERROR");
}

TEST(Settings, CloseWritesThePlacementThenIftThenTheRescuedTotal) {
    TempDir tmp;
    const std::string path = tmp / "Vorsetta.ini";
    const Settings settings(path);
    // 1536 bytes are one whole kilobyte.
    EXPECT_EQ(settings.writeClose({10, 20, 700, 500, 0}, 1536), 1);
    // IFT is stored as 0 at every close and belongs to [Position], after the placement. The 512
    // bytes beyond the whole kilobyte are dropped.
    EXPECT_EQ(contentOf(path), "[Position]\nLeft=10\nTop=20\nWidth=700\nHeight=500\nTWidth=0\n"
                               "IFT=0\n\n[Stats]\nRescued=1\n");

    // The next start: not a first run, no stored extensions, the tree collapsed.
    const StartupSettings start = settings.readStartup(kScreen, currentFonts());
    EXPECT_FALSE(start.IFT);
    EXPECT_TRUE(start.TempExtensions.empty());
    EXPECT_EQ(start.Placement.TWidth, 0);
    EXPECT_EQ(start.Placement.Left, 10);

    // Nothing freed: "Rescued" is left alone. Something freed: it grows by whole kilobytes.
    EXPECT_EQ(settings.writeClose({11, 20, 700, 500, 150}, 0), std::nullopt);
    // The placement is written even when nothing was freed; the empty result only says that the
    // total was not touched.
    EXPECT_NE(contentOf(path).find("Left=11\n"), std::string::npos);
    EXPECT_NE(contentOf(path).find("Rescued=1\n"), std::string::npos);
    // 1023 bytes make no whole kilobyte, so the total stays 1, yet it is returned because
    // something was freed. Remainders are not carried from one close to the next: with the 512
    // bytes left over from the first close, the sum of 1535 would have made it 2.
    EXPECT_EQ(settings.writeClose({11, 20, 700, 500, 150}, 1023), 1);
    // 5 * 1024 * 1024 bytes are 5120 kilobytes, added to the 1 already stored.
    EXPECT_EQ(settings.writeClose({11, 20, 700, 500, 150}, 5 * 1024 * 1024), 5121);
    EXPECT_NE(contentOf(path).find("Rescued=5121\n"), std::string::npos);
}

TEST(Settings, RescuedAddsToAHandWrittenTotalAndStopsAtTheTop) {
    TempDir tmp;
    const Settings hex(tmp.text("a.ini", "[Stats]\nRescued=0x10\n"));
    // The stored 0x10 is 16, and 2048 bytes add 2. A total written by hand in hex is therefore
    // continued, not restarted.
    EXPECT_EQ(hex.writeClose({0, 0, 0, 0, 0}, 2048), 18);
    const Settings top(tmp.text("b.ini", "[Stats]\nRescued=9223372036854775000\n"));
    // 2^30 bytes are 1048576 kilobytes, but the stored total is only 807 below the largest 64-bit
    // integer. The sum stops there instead of overflowing into a negative number.
    EXPECT_EQ(top.writeClose({0, 0, 0, 0, 0}, 1U << 30), 9223372036854775807);
}

TEST(Settings, OptionsOkWritesFontsFlagsCountAndExtensionsInOrder) {
    TempDir tmp;
    const std::string path = tmp / "Vorsetta.ini";
    const Settings settings(path);
    // The mix of set and cleared flags differs from the defaults, so the read further down cannot
    // pass on defaults alone.
    const OptionFlags options{.IncludeTMP = true,
                              .IncludeTEMP = false,
                              .IncludeTilde = true,
                              .NetworkLink = true,
                              .RemovableLink = false,
                              .RewriteDates = true,
                              .ShowHints = false,
                              .OldStyleList = true};
    settings.writeOptions(currentFonts(), options, {"BAK", "LOG", "TMP"});
    // Extensions are numbered from 1, not 0, and Count comes before them.
    EXPECT_EQ(contentOf(path), "[Font-1]\nName=Mono A\nSize=10\n\n"
                               "[Font-2]\nName=Sans B\nSize=11\n\n"
                               "[Font-3]\nName=Tab C\nSize=12\n\n"
                               "[Font-4]\nName=Bar D\nSize=13\n\n"
                               "[Options]\nIncludeTMP=1\nIncludeTEMP=0\nIncludeTilde=1\n"
                               "NetworkLink=1\nRemovableLink=0\nRewriteDates=1\nShowHints=0\n"
                               "OldStyleList=1\nCount=3\nEXT-1=BAK\nEXT-2=LOG\nEXT-3=TMP\n");

    // The design fonts are passed as the fallback, so getting the current fonts back shows that
    // they came from the file.
    const StartupSettings start = settings.readStartup(kScreen, Settings::designFonts());
    EXPECT_EQ(start.Options, options);
    EXPECT_EQ(start.Fonts, currentFonts());
    // writeOptions() stores no IFT, so this still reads as a first run and the built-in four lead.
    // Duplicates are kept: TMP and BAK appear twice.
    EXPECT_EQ(start.TempExtensions, (Strings{"TMP", "BAK", "$$$", "OLD", "BAK", "LOG", "TMP"}));
    EXPECT_EQ(settings.readFonts(Settings::designFonts()), currentFonts());

    // A shorter list leaves the old higher values in the file, where no one reads them.
    settings.writeClose({0, 0, 0, 0, 0}, 0);
    // The close just before stored IFT=0. Without it the read below would put the built-in
    // extensions in front of LOG.
    settings.writeOptions(currentFonts(), options, {"LOG"});
    // Only EXT-1 was rewritten; EXT-2 and EXT-3 are left from the list of three, and Count=1 keeps
    // them from being read.
    EXPECT_NE(contentOf(path).find("Count=1\nEXT-1=LOG\nEXT-2=LOG\nEXT-3=TMP\n"),
              std::string::npos);
    EXPECT_EQ(settings.readStartup(kScreen, currentFonts()).TempExtensions, Strings{"LOG"});

    // An empty list stores a count of 0 and no extension values.
    const Settings fresh(tmp / "fresh.ini");
    fresh.writeOptions(currentFonts(), options, {});
    EXPECT_NE(contentOf(tmp / "fresh.ini").find("OldStyleList=1\nCount=0\n"), std::string::npos);
    EXPECT_EQ(contentOf(tmp / "fresh.ini").find("EXT-"), std::string::npos);
}

TEST(Settings, OptionsCancelReadsEachStoredFontPart) {
    TempDir tmp;
    const Settings settings(
        tmp.text("Vorsetta.ini", "[font-2]\nname=Stored Sans\n[FONT-3]\nSIZE=0x0e\n"));
    // Name and size fall back separately. Font-2 has only a name stored and keeps the size 11
    // handed in; Font-3 has only a size, 0x0e, and becomes "Tab C" at 14. Index 0 belongs to
    // [Font-1], so each index is one below its section's number.
    const FontGroups fonts = settings.readFonts(currentFonts());
    EXPECT_EQ(fonts[0], currentFonts()[0]);
    EXPECT_EQ(fonts[1], (StoredFont{"Stored Sans", 11}));
    EXPECT_EQ(fonts[2], (StoredFont{"Tab C", 14}));
    EXPECT_EQ(fonts[3], currentFonts()[3]);
}

TEST(Settings, PhaseFlagsAreWrittenInTheDialogsOrderAndReadBack) {
    TempDir tmp;
    const std::string path = tmp / "Vorsetta.ini";
    const Settings settings(path);
    // Designated initializers have to follow the order of the struct, which is not that of the
    // file: PHZeroSize comes before PHSameName here and after it in the text below. Many of the
    // values also differ from the defaults, so the read at the end depends on what was stored.
    const PhaseFlags phases{.PHTemporary = false,
                            .PHZeroSize = false,
                            .PHSameName = true,
                            .PHLinks = true,
                            .PHOldest = true,
                            .PHGreatest = false,
                            .PHDupes = false,
                            .PHCRC = false,
                            .PHSizeName = true,
                            .PHStupid = true};
    settings.writePhaseFlags(phases);
    EXPECT_EQ(contentOf(path), "[Properties]\nPHTemporary=0\nPHSameName=1\nPHZeroSize=0\n"
                               "PHLinks=1\nPHDupes=0\nPHOldest=1\nPHGreatest=0\nPHCRC=0\n"
                               "PHStupid=1\nPHSizeName=1\n");
    EXPECT_EQ(settings.readPhaseFlags(), phases);
}

TEST(Settings, AWriteThatFailsNamesTheFileAndSectionsAndStoresNothing) {
    TempDir tmp;
    // A plain file stands where the path needs a folder, so the folder cannot be made, not even by
    // root.
    const std::string blocker = tmp.text("not-a-folder", "");
    const Settings settings(blocker + "/Vorsetta.ini");
    try {
        // The freed bytes matter here: with 0 of them [Stats] would not be written and the message
        // would name [Position] alone.
        settings.writeClose({1, 2, 3, 4, 5}, 4096);
        FAIL() << "the close should have failed";
    } catch (const IniWriteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(blocker + "/Vorsetta.ini"), std::string::npos) << message;
        EXPECT_NE(message.find("[Position], [Stats]"), std::string::npos) << message;
    }
    // The other two writers report the failure in the same way, by throwing, so a caller has to
    // expect it from each of them.
    EXPECT_THROW(settings.writePhaseFlags(PhaseFlags{}), IniWriteError);
    EXPECT_THROW(settings.writeOptions(currentFonts(), OptionFlags{}, {"TMP"}), IniWriteError);
    // Reading such a store is no error: it is all defaults.
    EXPECT_TRUE(settings.readStartup(kScreen, currentFonts()).IFT);
}

} // namespace
} // namespace vorsetta
