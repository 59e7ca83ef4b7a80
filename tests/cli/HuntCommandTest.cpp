#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace vorsetta {
namespace {

using test::contentOf;
using test::ProcessResult;
using test::runProcess;
using test::TempDir;

// A tree to hunt in, and a settings file and TMP and TEMP folders of its own outside it.
struct HuntTree {
    TempDir tree;
    TempDir home;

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

    ProcessResult hunt(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "hunt");
        return runProcess(VORSETTA_CLI, arguments,
                          {"VORSETTA_CONFIG=" + home / "Vorsetta.ini", "TMP=" + home / "tmp",
                           "TMPDIR=", "TEMP=" + home / "temp"});
    }
};

TEST(HuntCommand, JsonHasTheListsOfThePhasesThatRan) {
    HuntTree t;
    const auto result =
        t.hunt({"--json", "--phases", "temporary,zero-size,same-name,greatest", t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& p = t.tree.path();
    EXPECT_EQ(result.Out, "{\"temporary\":[\"" + p +
                              "/a/notes.bak\"],"
                              "\"zeroSize\":[\"" +
                              p +
                              "/a/empty.dat\"],"
                              "\"sameName\":[[\"" +
                              p + "/a/README.TXT\",\"" + p +
                              "/b/readme.txt\"]],"
                              "\"greatest\":[\"" +
                              p +
                              "/big/disk.img\"],"
                              "\"hints\":{\"wasting\":[\"     Used     Wasted  Directory Name\"],"
                              "\"duplicated\":[],"
                              "\"lowUse\":[\"   Days From\",\" Last Access   Directory Name\"]},"
                              "\"status\":\"Done\"}\n");
}

TEST(HuntCommand, PhasesAndTemporaryExtensionsFromTheSettingsFile) {
    HuntTree t;
    t.home.text("Vorsetta.ini", "[Position]\nIFT=0\n[Options]\nCount=1\nEXT-1=LOG\n"
                                "[Properties]\nPHTemporary=1\nPHZeroSize=0\nPHSameName=0\n"
                                "PHLinks=0\nPHOldest=0\nPHGreatest=0\nPHDupes=0\n");
    const auto result = t.hunt({"--json", t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The one pass serves both lists, so both pages are shown; .bak is no longer listed.
    EXPECT_EQ(result.Out.rfind("{\"temporary\":[\"" + t.tree / "b/log.log" +
                                   "\"],\"zeroSize\":[],\"hints\":",
                               0),
              0u)
        << result.Out;

    const auto plain = t.hunt({t.tree.path()});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(plain.Out.rfind("Temporary and zero-size files: Done\n(Time elapsed: 00:00:", 0), 0u)
        << plain.Out;
}

TEST(HuntCommand, SavesEveryFilledListAndTheHints) {
    HuntTree t;
    TempDir out;
    const auto result = t.hunt({"--phases=same-name,zero-size,oldest", "--old-style", "--save",
                                out.path(), t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out.rfind("Temporary and zero-size files: Done\nSame-name files: Done\n"
                               "Oldest access: Done\n(Time elapsed: ",
                               0),
              0u)
        << result.Out;
    // The old-style group list is saved by the group-list writer: a blank before each CRLF.
    const std::string sameName = contentOf(out / "Same Name.txt");
    EXPECT_EQ(sameName.rfind("     Size  Creation    Update    Access  File Name \r\n"
                             "        6  ",
                             0),
              0u)
        << sameName;
    EXPECT_NE(sameName.find(t.tree / "a/README.TXT" + " \r\n        7  "), std::string::npos);
    EXPECT_TRUE(sameName.ends_with("  " + t.tree / "b/readme.txt" + " \r\n")) << sameName;
    const std::string zero = contentOf(out / "Zero Size.txt");
    EXPECT_TRUE(zero.ends_with("  " + t.tree / "a/empty.dat" + "\r\n")) << zero;
    EXPECT_EQ(zero.find("\r\n        0  "), 50u); // the row follows the header
    struct stat st {};
    EXPECT_EQ(::stat((out / "Temporary.txt").c_str(), &st), 0); // its page was shown
    EXPECT_EQ(::stat((out / "Oldest Access.txt").c_str(), &st), 0);
    EXPECT_NE(::stat((out / "Greatest.txt").c_str(), &st), 0); // its phase did not run
    EXPECT_EQ(contentOf(out / "Hints.txt"), "     Used     Wasted  Directory Name\r\n\r\n\r\n"
                                            "   Days From\r\n Last Access   Directory Name\r\n");
    // The same tables as rich text, after their explanations, in the fonts of the settings
    // file: none stored here, so the window's design fonts.
    const std::string rtf = contentOf(out / "Hints.rtf");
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
    ASSERT_EQ(::symlink(target.c_str(), (out / "Zero Size.txt").c_str()), 0);
    const auto result = t.hunt({"--phases=zero-size", "--save", out.path(), t.tree.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(contentOf(target), "keep me");
    struct stat st {};
    ASSERT_EQ(::lstat((out / "Zero Size.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_TRUE(contentOf(out / "Zero Size.txt").ends_with(t.tree / "a/empty.dat" + "\r\n"));
}

// Copies by content under other names, and copies under one name; the newest copy leads.
TEST(HuntCommand, DuplicatesByChecksumOrByName) {
    HuntTree t;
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
    const Case cases[] = {
        {"crc", "\"duplicates\":[[\"" + p + "/y/two.bin\",\"" + p + "/x/one.bin\"],[\"" + p +
                    "/z/same.txt\",\"" + p +
                    "/x/same.txt\"]],\"saved\":9000,"
                    "\"duplicatedDirs\":[\"" +
                    p + "/z\",\"" + p + "/y\",\"" + p + "/x\"]"},
        {"size-name", "\"duplicates\":[[\"" + p + "/z/same.txt\",\"" + p +
                          "/x/same.txt\"]],\"saved\":4000,\"duplicatedDirs\":[\"" + p + "/z\"]"},
    };
    for (const Case& c : cases) {
        const auto result = t.hunt({"--json", "--phases", "dupes", "--dupes-by", c.by, p});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_NE(result.Out.find(c.duplicates), std::string::npos) << c.by << "\n" << result.Out;
    }
    const auto plain = t.hunt({"--phases", "dupes", "--dupes-by", "crc", p});
    EXPECT_EQ(plain.Out.rfind("Duplicate files: Done. Found dupes: 4 (You can save up to 9K)\n", 0),
              0u)
        << plain.Out;
}

TEST(HuntCommand, DuplicatesWithSavedBytesFoldersAndSummary) {
    HuntTree t;
    for (const char* name : {"d1/x.bin", "d2/y.bin", "d3/z.bin"})
        t.tree.file(name, 10000);
    for (const bool oldStyle : {false, true}) {
        std::vector<std::string> arguments = {"--json", "--phases", "dupes", t.tree.path()};
        if (oldStyle)
            arguments.insert(arguments.begin(), "--old-style");
        const auto result = t.hunt(arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string& out = result.Out;
        ASSERT_EQ(out.rfind("{\"duplicates\":[[\"", 0), 0u) << out;
        const auto groupEnd =
            out.find("]],\"saved\":20000,\"duplicatedDirs\":[\"" + t.tree / "d3" + "\",\"" +
                     t.tree / "d2" + "\",\"" + t.tree / "d1" + "\"],\"hints\":");
        ASSERT_NE(groupEnd, std::string::npos) << out;
        for (const char* name : {"d1/x.bin", "d2/y.bin", "d3/z.bin"})
            EXPECT_LT(out.find(t.tree / name), groupEnd) << name;
        EXPECT_TRUE(
            out.ends_with(",\"status\":\"Done. Found dupes: 3 (You can save up to 20K)\"}\n"))
            << out;
    }
}

// Output that cannot be written is a failure, not a hunt done.
TEST(HuntCommand, AFullOutputFails) {
    HuntTree t;
    for (const char* format : {"--json", "--old-style"}) {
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
    t.home.dir("not-a-file.ini");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--phases", "temporary,bogus", t.tree.path()},
         "vorsetta-cli: unknown phase \"bogus\" (phases: temporary, zero-size, same-name, links, "
         "oldest, greatest, dupes)\n"},
        {{"--phases"}, "vorsetta-cli: --phases needs a value\n"},
        {{t.tree / "a/README.TXT"},
         "vorsetta-cli: " + t.tree / "a/README.TXT" + ": not a folder\n"},
        {{"--save", t.tree / "nowhere", t.tree.path()},
         "vorsetta-cli: " + t.tree / "nowhere" + ": not a folder\n"},
        {{"--frobnicate"}, "vorsetta-cli: unknown option --frobnicate (see vorsetta-cli --help)\n"},
        {{"--dupes-by", "stupid", t.tree.path()},
         "vorsetta-cli: --dupes-by takes crc or size-name, not \"stupid\"\n"},
    };
    for (const Case& c : cases) {
        const auto result = t.hunt(c.arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.message;
        EXPECT_EQ(result.Err, c.message);
        EXPECT_TRUE(result.Out.empty());
    }
    const auto unreadable =
        runProcess(VORSETTA_CLI, {"hunt", t.tree.path()},
                   {"VORSETTA_CONFIG=" + t.home / "not-a-file.ini", "TMP=" + t.home / "tmp"});
    EXPECT_EQ(unreadable.ExitCode, 2);
    EXPECT_EQ(unreadable.Err,
              "vorsetta-cli: the settings file " + t.home / "not-a-file.ini" + " is not a file\n");
}

} // namespace
} // namespace vorsetta
