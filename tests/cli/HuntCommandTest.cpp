/*
 * Runs the command-line program's hunt on small folder trees and checks its exit status, stdout,
 * stderr and saved files. Each test builds a HuntTree, adds the files its case needs and starts
 * the program, mostly through HuntTree::hunt, which supplies the settings path and temporary
 * folders. JSON output goes through jq, so that lists are compared by structure, while plain
 * output and saved lists are compared as exact text. The expected sizes, counts and savings follow
 * from the few files HuntTree makes, so a file added there can change the results of many tests.
 */
#include "JsonQuery.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace vorsetta {
namespace {

using test::contentOf;
using test::jq;
using test::ProcessResult;
using test::runProcess;
using test::TempDir;

// A tree to hunt in, and a settings file and TMP and TEMP folders of its own outside it.
struct HuntTree {
    // The two folders are separate so that the settings file and the temporary folders do not turn
    // up among the files hunted.
    TempDir tree;
    TempDir home;

    // The two readme files share a name except for case and differ in size (6 and 7 bytes): a
    // same-name pair, but not duplicates.
    HuntTree() {
        tree.file("a/README.TXT", 6);
        tree.file("b/readme.txt", 7);
        tree.file("a/notes.bak", 3);
        tree.file("a/empty.dat", 0);
        tree.file("b/log.log", 5);
        tree.file("big/disk.img", 600000);
        home.dir("tmp");
        home.dir("temp");
    }

    // Takes the arguments by value because it puts the command word in front of them. No settings
    // file exists unless the test writes home's Vorsetta.ini before the call.
    ProcessResult hunt(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "hunt");
        return runProcess(VORSETTA_CLI, arguments,
                          {"VORSETTA_CONFIG=" + home / "Vorsetta.ini", "TMP=" + home / "tmp",
                           "TMPDIR=", "TEMP=" + home / "temp"});
    }
};

// Covers the order of the keys too: keys_unsorted keeps them as written, with the lists in phase
// order, then the hints and the status.
TEST(HuntCommand, JsonHasTheListsOfThePhasesThatRan) {
    HuntTree t;
    const auto result =
        t.hunt({"--json", "--phases", "temporary,zero-size,same-name,greatest", t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& p = t.tree.path();
    const std::string& out = result.Out;
    // The start is compared as raw text, because a reader of the stream may rely on the format and
    // version coming first, which jq's parsed view would not show byte for byte.
    EXPECT_EQ(out.rfind("{\"format\":\"vorsetta-hunt\",\"version\":1,\"temporary\":[{", 0), 0U)
        << out;
    EXPECT_EQ(jq(out, "[keys_unsorted[], (.temporary[] | .path), (.zeroSize[] | .path), "
                      "(.sameName[] | [.[].path]), (.greatest[] | .path), .status]"),
              "[\"format\",\"version\",\"temporary\",\"zeroSize\",\"sameName\",\"greatest\","
              "\"hints\",\"status\",\"" +
                  p + "/a/notes.bak\",\"" + p + "/a/empty.dat\",[\"" + p + "/a/README.TXT\",\"" +
                  p + "/b/readme.txt\"],\"" + p + "/big/disk.img\",\"Done\"]");
    // Each file is an object with its size, links and dates, also as Unix seconds.
    EXPECT_EQ(jq(out, ".greatest[0] | [keys_unsorted, .size, .links, .lastWriteUnix > 0]"),
              "[[\"path\",\"size\",\"links\",\"created\",\"createdUnix\",\"lastWrite\","
              "\"lastWriteUnix\",\"lastAccess\",\"lastAccessUnix\",\"attributes\",\"waste\"],"
              "600000,1,true]");
    // No folder here earns a hint, yet the heading rows remain: one for wasting, two for lowUse.
    // An empty duplicated table has no heading at all.
    EXPECT_EQ(jq(out, ".hints"),
              "{\"wasting\":[\"     Used     Wasted  Directory Name\"],\"duplicated\":[],"
              "\"lowUse\":[\"   Days From\",\" Last Access   Directory Name\"]}");
}

// Without --json what was found follows each status line; --quiet leaves the status lines.
TEST(HuntCommand, PlainOutputListsWhatWasFound) {
    // The two .bin files have equal content and different names, so the duplicate phase must find
    // them without --dupes-by.
    HuntTree t;
    t.tree.text("c/one.bin", std::string(5000, 'o'));
    t.tree.text("d/two.bin", std::string(5000, 'o'));
    const std::string& p = t.tree.path();
    const auto result = t.hunt({"--phases", "temporary,same-name,dupes", p});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    // a/empty.dat is not listed, since zero-size was not asked for, although the status line names
    // both kinds.
    EXPECT_EQ(out.rfind("Temporary and zero-size files: Done\nTemporary:\n" + p +
                            "/a/notes.bak\n\nSame-name files: Done\nSame Name:\n",
                        0),
              0U)
        << out;
    // Groups in either order inside their list; a duplicate group says the size of a copy.
    const auto readme = out.find(p + "/a/README.TXT\n" + p + "/b/readme.txt\n");
    EXPECT_NE(readme, std::string::npos) << out;
    // Both copies are counted as dupes, but only one can be saved: 5000 bytes, written as 5K in
    // the status and as 4.9 KiB in the group's heading.
    const auto dupes = out.find("\nDuplicate files: Done. Found dupes: 2 (You can save up to "
                                "5K)\nDuplicates:\n2 files of 4.9 KiB\n");
    // Must hold before going on: the next two searches start at this position, so that the paths
    // are found in the duplicates list and not earlier.
    ASSERT_NE(dupes, std::string::npos) << out;
    EXPECT_NE(out.find(p + "/c/one.bin\n", dupes), std::string::npos);
    EXPECT_NE(out.find(p + "/d/two.bin\n", dupes), std::string::npos);
    EXPECT_NE(out.find(".bin\n\n(Time elapsed: "), std::string::npos) << out;

    // The same hunt again with --quiet: the status lines must now follow one another with no list
    // between them.
    const auto quiet = t.hunt({"--phases", "temporary,same-name,dupes", "--quiet", p});
    ASSERT_EQ(quiet.ExitCode, 0) << quiet.Err;
    EXPECT_EQ(quiet.Out.rfind("Temporary and zero-size files: Done\nSame-name files: Done\n"
                              "Duplicate files: Done. Found dupes: 2 (You can save up to 5K)\n"
                              "(Time elapsed: ",
                              0),
              0U)
        << quiet.Out;
}

TEST(HuntCommand, PhasesAndTemporaryExtensionsFromTheSettingsFile) {
    HuntTree t;
    // EXT-1=LOG replaces the default extensions and matches log.log in spite of its case. Of the
    // phases only PHTemporary is on, and no --phases is given that would override it.
    t.home.text("Vorsetta.ini", "[Position]\nIFT=0\n[Options]\nCount=1\nEXT-1=LOG\n"
                                "[Properties]\nPHTemporary=1\nPHZeroSize=0\nPHSameName=0\n"
                                "PHLinks=0\nPHOldest=0\nPHGreatest=0\nPHDupes=0\n");
    const auto result = t.hunt({"--json", t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The one pass serves both lists, so both pages are shown; .bak is no longer listed.
    EXPECT_EQ(jq(result.Out, "[.temporary[].path, .zeroSize, has(\"sameName\")]"),
              "[\"" + t.tree / "b/log.log" + "\",[],false]");

    const auto plain = t.hunt({"-q", t.tree.path()});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    // The fixed "00:00:" also requires the hunt to end within a minute.
    EXPECT_EQ(plain.Out.rfind("Temporary and zero-size files: Done\n(Time elapsed: 00:00:", 0), 0u)
        << plain.Out;
}

TEST(HuntCommand, SavesEveryFilledListAndTheHints) {
    HuntTree t;
    TempDir out;
    const auto result = t.hunt({"--phases=same-name,zero-size,oldest", "--old-style", "--save",
                                out.path(), "--quiet", t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out.rfind("Temporary and zero-size files: Done\nSame-name files: Done\n"
                               "Oldest access: Done\n(Time elapsed: ",
                               0),
              0u)
        << result.Out;
    // The old-style group list is saved by the group-list writer: a blank before each CRLF.
    const std::string sameName = contentOf(out / "Same Name.txt");
    // The size is right-aligned in nine columns, so 6 is preceded by eight blanks and followed by
    // two before the dates.
    EXPECT_EQ(sameName.rfind("     Size  Creation    Update    Access  File Name \r\n"
                             "        6  ",
                             0),
              0u)
        << sameName;
    // The row of the 7-byte file must come directly after that of README.TXT, with no blank line
    // inside the group.
    EXPECT_NE(sameName.find(t.tree / "a/README.TXT" + " \r\n        7  "), std::string::npos);
    EXPECT_TRUE(sameName.ends_with("  " + t.tree / "b/readme.txt" + " \r\n")) << sameName;
    const std::string zero = contentOf(out / "Zero Size.txt");
    EXPECT_TRUE(zero.ends_with("  " + t.tree / "a/empty.dat" + "\r\n")) << zero;
    // The header without a trailing blank is 9 + 10 + 10 + 10 + 11 = 50 characters, so its CRLF is
    // found at offset 50. In the group list the extra blank would make it 51.
    EXPECT_EQ(zero.find("\r\n        0  "), 50u); // the row follows the header
    struct stat st {};
    EXPECT_EQ(::stat((out / "Temporary.txt").c_str(), &st), 0); // its page was shown
    EXPECT_EQ(::stat((out / "Oldest Access.txt").c_str(), &st), 0);
    EXPECT_NE(::stat((out / "Greatest.txt").c_str(), &st), 0); // its phase did not run
    // The tables come in the order wasting, duplicated, low use. The middle one has no rows, which
    // leaves two empty lines between its neighbours.
    EXPECT_EQ(contentOf(out / "Hints.txt"), "     Used     Wasted  Directory Name\r\n\r\n\r\n"
                                            "   Days From\r\n Last Access   Directory Name\r\n");
    // The same tables as rich text, after their explanations, in the fonts of the settings
    // file: none stored here, so the window's design fonts.
    const std::string rtf = contentOf(out / "Hints.rtf");
    // RTF gives font sizes in half points: \fs16 is 8 point for the explanations in font 0, and
    // \fs18 is 9 point for the tables in the fixed-pitch font 1, where the columns line up.
    for (const char* expected :
         {"{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans Serif;}",
          "{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}",
          "\\f0\\fs16 The following directories are wasting big space.\\par",
          "\\f1\\fs18      Used     Wasted  Directory Name\\par",
          "\\f0\\fs16 The following directories contain only duplicated files.\\par",
          "\\f1\\fs18    Days From\\par\r\n\\pard\\plain\\f1\\fs18  Last Access   Directory Name"})
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;
}

TEST(HuntCommand, SaveReplacesALinkOfAListsNameAndLeavesItsTargetAlone) {
    HuntTree t;
    TempDir out;
    const std::string target = t.home.text("precious.txt", "keep me");
    // The link stands where the list will be saved; opening that name for writing would follow it
    // and overwrite precious.txt.
    ASSERT_EQ(::symlink(target.c_str(), (out / "Zero Size.txt").c_str()), 0);
    const auto result = t.hunt({"--phases=zero-size", "--save", out.path(), t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(contentOf(target), "keep me");
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link left in place and report its
    // regular target.
    ASSERT_EQ(::lstat((out / "Zero Size.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_TRUE(contentOf(out / "Zero Size.txt").ends_with(t.tree / "a/empty.dat" + "\r\n"));
}

// Copies by content under other names, and copies under one name; the newest copy leads.
TEST(HuntCommand, DuplicatesByChecksumOrByName) {
    HuntTree t;
    // Waits after each file so that the creation times differ; without the pause the order inside
    // a group would be open.
    const auto created = [&](const std::string& relative, const std::string& content) {
        t.tree.text(relative, content);
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    };
    created("x/one.bin", std::string(5000, 'o'));
    created("y/two.bin", std::string(5000, 'o'));
    created("x/same.txt", std::string(4000, 's'));
    created("z/same.txt", std::string(4000, 's'));
    const std::string& p = t.tree.path();
    struct Case {
        const char* by;
        std::string duplicates;
    };
    // By crc both pairs match and 5000 + 4000 = 9000 bytes can be saved. By size and name only the
    // same.txt pair is left, saving 4000; x then drops out of duplicatedDirs, because its one.bin
    // is no longer a duplicate.
    const Case cases[] = {
        {"crc", "[[[\"" + p + "/y/two.bin\",\"" + p + "/x/one.bin\"],[\"" + p + "/z/same.txt\",\"" +
                    p + "/x/same.txt\"]],9000,[\"" + p + "/z\",\"" + p + "/y\",\"" + p + "/x\"]]"},
        {"size-name",
         "[[[\"" + p + "/z/same.txt\",\"" + p + "/x/same.txt\"]],4000,[\"" + p + "/z\"]]"},
    };
    for (const Case& c : cases) {
        const auto result = t.hunt({"--json", "--phases", "dupes", "--dupes-by", c.by, p});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(
            jq(result.Out, "[[.duplicates[] | [.[].path]], .saved, [.duplicatedDirs[].path]]"),
            c.duplicates)
            << c.by;
    }
    // Two groups of two copies count as 4 dupes.
    const auto plain = t.hunt({"--phases", "dupes", "--dupes-by", "crc", "-q", p});
    EXPECT_EQ(plain.Out.rfind("Duplicate files: Done. Found dupes: 4 (You can save up to 9K)\n", 0),
              0u)
        << plain.Out;
}

TEST(HuntCommand, DuplicatesWithSavedBytesFoldersAndSummary) {
    HuntTree t;
    // Three equal files form one group; one copy stays, so 2 * 10000 = 20000 bytes can be saved.
    for (const char* name : {"d1/x.bin", "d2/y.bin", "d3/z.bin"})
        t.tree.file(name, 10000);
    // The list style must not affect the JSON, so both runs share one expected text.
    for (const bool oldStyle : {false, true}) {
        std::vector<std::string> arguments = {"--json", "--phases", "dupes", t.tree.path()};
        if (oldStyle)
            arguments.insert(arguments.begin(), "--old-style");
        const auto result = t.hunt(arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string& out = result.Out;
        // The paths are sorted before comparing, as these files are made without pauses and the
        // order of the copies is not what is tested.
        EXPECT_EQ(jq(out, "[(.duplicates | length), ([.duplicates[][].path] | sort), .saved, "
                          ".duplicatedDirs]"),
                  "[1,[\"" + t.tree / "d1/x.bin" + "\",\"" + t.tree / "d2/y.bin" + "\",\"" +
                      t.tree / "d3/z.bin" + "\"],20000,[{\"path\":\"" + t.tree / "d3" +
                      "\",\"size\":10000,\"fileCount\":1},{\"path\":\"" + t.tree / "d2" +
                      "\",\"size\":10000,\"fileCount\":1},{\"path\":\"" + t.tree / "d1" +
                      "\",\"size\":10000,\"fileCount\":1}]]")
            << oldStyle;
        EXPECT_TRUE(
            out.ends_with(",\"status\":\"Done. Found dupes: 3 (You can save up to 20K)\"}\n"))
            << out;
    }
}

// Output that cannot be written is a failure, not a hunt done.
TEST(HuntCommand, AFullOutputFails) {
    HuntTree t;
    for (const char* format : {"--json", "--old-style"}) {
        // A shell is needed for the redirection to /dev/full, where writes fail with "no space
        // left". The program is $0, the format $1 and the tree $2, which keeps paths out of the
        // script text; exec makes the exit status the program's own.
        const auto result =
            runProcess("/bin/sh",
                       {"-c", "exec \"$0\" hunt \"$1\" --phases zero-size \"$2\" >/dev/full",
                        VORSETTA_CLI, format, t.tree.path()},
                       {"VORSETTA_CONFIG=" + t.home / "Vorsetta.ini"});
        EXPECT_EQ(result.ExitCode, 1) << format;
        EXPECT_EQ(result.Err, "vorsetta-cli: cannot write the output: No space left on device\n")
            << format;
    }
}

TEST(HuntCommand, BadInput) {
    HuntTree t;
    // A folder under a settings file's name, for the last check below.
    t.home.dir("not-a-file.ini");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--phases", "temporary,bogus", t.tree.path()},
         "vorsetta-cli: unknown phase \"bogus\" (phases: temporary, zero-size, same-name, links, "
         "oldest, greatest, dupes)\n"},
        {{t.tree / "a/README.TXT"},
         "vorsetta-cli: " + t.tree / "a/README.TXT" + ": not a folder\n"},
        {{"--save", t.tree / "nowhere", t.tree.path()},
         "vorsetta-cli: " + t.tree / "nowhere" + ": not a folder\n"},
        {{"--dupes-by", "stupid", t.tree.path()},
         "vorsetta-cli: --dupes-by takes crc or size-name, not \"stupid\"\n"},
    };
    // Stderr is compared whole and stdout must be empty, so the bad argument has to be found
    // before a phase prints its status line.
    for (const Case& c : cases) {
        const auto result = t.hunt(c.arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.message;
        EXPECT_EQ(result.Err, c.message);
        EXPECT_TRUE(result.Out.empty());
    }
    // Started directly, because HuntTree::hunt would set its own settings path.
    const auto unreadable =
        runProcess(VORSETTA_CLI, {"hunt", t.tree.path()},
                   {"VORSETTA_CONFIG=" + t.home / "not-a-file.ini", "TMP=" + t.home / "tmp"});
    EXPECT_EQ(unreadable.ExitCode, 2);
    EXPECT_EQ(unreadable.Err,
              "vorsetta-cli: the settings file " + t.home / "not-a-file.ini" + " is not a file\n");
}

} // namespace
} // namespace vorsetta
