#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

using test::runProcess;
using test::TempDir;

TEST(ScanCommand, JsonHasEveryDirectoryInTreeOrderAndEveryFile) {
    TempDir tmp;
    tmp.file("b/x.bin", 5000);
    tmp.file("a/y.bin", 1);
    tmp.file(std::string("bad\xff.txt"), 2);
    const auto result = runProcess(VORSETTA_CLI, {"scan", "--json", "--files", tmp.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_EQ(out.rfind("{\"fileCount\":3,\"elapsed\":\"00:00:", 0), 0U) << out;
    const auto root =
        out.find("{\"path\":\"" + tmp.path() + "\",\"level\":0,\"text\":\"" + tmp.path() + " ");
    const auto a = out.find("{\"path\":\"" + tmp / "a" +
                            "\",\"level\":1,\"text\":\"a\",\"size\":1,\"fileCount\":1,");
    const auto b =
        out.find("\"path\":\"" + tmp / "b" + "\",\"level\":1,\"text\":\"b\",\"size\":5000,");
    ASSERT_NE(root, std::string::npos) << out;
    ASSERT_NE(a, std::string::npos) << out;
    ASSERT_NE(b, std::string::npos) << out;
    EXPECT_LT(root, a);
    EXPECT_LT(a, b);
    EXPECT_NE(out.find("\"size\":5003,\"fileCount\":3,\"waste\":["), std::string::npos);
    EXPECT_NE(
        out.find(
            "\"marked\":true,\"scanned\":true,\"isArchive\":false,\"compressedOrRemote\":false"),
        std::string::npos);
    EXPECT_NE(out.find("{\"path\":\"" + tmp / "b/x.bin" + "\",\"size\":5000,\"created\":"),
              std::string::npos);
    EXPECT_NE(out.find("bad\xEF\xBF\xBD.txt"), std::string::npos); // not UTF-8: U+FFFD
    // A regular file (archive bit), owned by root (system bit) when the suite runs as root.
    const std::string attributes = std::to_string(0x20 | (::geteuid() == 0 ? 0x04 : 0));
    EXPECT_NE(out.find("\"attributes\":" + attributes + ",\"waste\":"), std::string::npos);

    const auto plain = runProcess(VORSETTA_CLI, {"scan", "--json", tmp / "a"});
    EXPECT_EQ(plain.Out.find("\"files\""), std::string::npos); // files only with --files
}

TEST(ScanCommand, PlainOutputAndBadInput) {
    TempDir tmp;
    tmp.file("f", 10);
    const auto plain = runProcess(VORSETTA_CLI, {"scan", tmp.path()});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(plain.Out.rfind(tmp.path() + " ", 0), 0U);
    EXPECT_NE(plain.Out.find(": 1 files, 10 bytes, slack "), std::string::npos);
    EXPECT_NE(plain.Out.find("\n(Time elapsed: 00:00:"), std::string::npos);

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"scan", tmp / "missing"},
         "vorsetta-cli: " + tmp / "missing" + ": No such file or directory\n"},
        {{"scan", tmp / "f"}, "vorsetta-cli: " + tmp / "f" + ": not a folder\n"},
        {{"scan", tmp.path(), tmp.path()}, "vorsetta-cli: Cannot scan " + tmp.path() + " twice\n"},
        {{"scan", "--bogus"}, "vorsetta-cli: unknown option --bogus (see vorsetta-cli --help)\n"},
        {{"frobnicate"}, "vorsetta-cli: unknown command frobnicate (see vorsetta-cli --help)\n"},
    };
    for (const Case& c : cases) {
        const auto result = runProcess(VORSETTA_CLI, c.arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.message;
        EXPECT_EQ(result.Err, c.message);
        EXPECT_TRUE(result.Out.empty());
    }
    const auto help = runProcess(VORSETTA_CLI, {"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("vorsetta-cli scan [--json] [--files] [--threads N] [ROOT...]"),
              std::string::npos);
}

// A root the user may not list is refused with the system's reason, never shown as an empty
// drive. Root reads every folder, so then the scan runs as "nobody".
TEST(ScanCommand, AnUnreadableRootIsRefused) {
    TempDir tmp;
    ::chmod(tmp.path().c_str(), 0755);
    const std::string closed = tmp.dir("closed");
    tmp.file("closed/f", 10);
    ::chmod(closed.c_str(), 0700);
    if (::geteuid() != 0)
        ::chmod(closed.c_str(), 0);
    const auto result =
        ::geteuid() == 0
            ? runProcess("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                              VORSETTA_CLI, "scan", closed})
            : runProcess(VORSETTA_CLI, {"scan", closed});
    ::chmod(closed.c_str(), 0700);
    EXPECT_EQ(result.ExitCode, 2) << result.Out;
    EXPECT_EQ(result.Err, "vorsetta-cli: " + closed + ": Permission denied\n");
    EXPECT_TRUE(result.Out.empty());
}

} // namespace
} // namespace vorsetta
