#include "JsonQuery.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

namespace fs = std::filesystem;
using test::jq;
using test::runProcess;
using test::TempDir;

TEST(ScanCommand, JsonHasEveryDirectoryInTreeOrderAndEveryFile) {
    TempDir tmp;
    tmp.file("b/x.bin", 5000);
    tmp.file("a/y.bin", 1);
    tmp.file("z.txt", 2);
    const auto result = runProcess(VORSETTA_CLI, {"scan", "--json", "--files", tmp.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_EQ(out.rfind("{\"format\":\"vorsetta-scan\",\"version\":1,\"fileCount\":3,"
                        "\"elapsed\":\"00:00:",
                        0),
              0U)
        << out;
    EXPECT_EQ(jq(out, "[.dirs[] | [.path, .level, .size, .fileCount]]"),
              "[[\"" + tmp.path() + "\",0,5003,3],[\"" + tmp / "a" + "\",1,1,1],[\"" + tmp / "b" +
                  "\",1,5000,1]]");
    EXPECT_EQ(jq(out, ".dirs[1] | [.text, .marked, .scanned, .isArchive, .compressedOrRemote, "
                      ".readError, (.waste | length)]"),
              "[\"a\",true,true,false,false,false,7]");
    EXPECT_EQ(jq(out, ".dirs[0].text | startswith(\"" + tmp.path() + " \")"), "true");
    // A regular file (archive bit), owned by root (system bit) when the suite runs as root.
    const int attributes = 0x20 | (::geteuid() == 0 ? 0x04 : 0);
    EXPECT_EQ(jq(out, ".files[] | select(.path | endswith(\"x.bin\")) | [.size, .links, "
                      ".attributes, (.lastWrite > 0), (.lastWriteUnix > 0)]"),
              "[5000,1," + std::to_string(attributes) + ",true,true]");
    EXPECT_EQ(jq(out, "[.files[].path] | sort"), "[\"" + tmp / "a/y.bin" + "\",\"" +
                                                     tmp / "b/x.bin" + "\",\"" + tmp / "z.txt" +
                                                     "\"]");

    const auto plain = runProcess(VORSETTA_CLI, {"scan", "--json", tmp / "a"});
    EXPECT_EQ(jq(plain.Out, "has(\"files\")"), "false"); // files only with --files
}

// The JSON as a Python script reads it: names that are not UTF-8 come back as their exact
// bytes, so two names that differ only there stay two; dates agree with the system's.
TEST(ScanCommand, PythonReadsNamesAndDatesBackExactly) {
    const std::string python3 = test::findTool("python3");
    if (python3.empty())
        GTEST_SKIP() << "python3 is not installed";
    TempDir tmp;
    tmp.file(std::string("n\xff.txt"), 1);
    tmp.file(std::string("n\xfe.txt"), 2);
    tmp.file(std::string("d\xe9j\xe0/plain.txt"), 3);
    tmp.file("caf\xc3\xa9.txt", 4); // valid UTF-8: no bytes needed
    const auto result = runProcess(VORSETTA_CLI, {"scan", "--json", "--files", tmp.path()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const TempDir elsewhere;
    const std::string json = elsewhere.text("scan.json", result.Out);
    const char* script = R"(
import base64, json, os, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
assert data["format"] == "vorsetta-scan" and data["version"] == 1
def name(record):
    return base64.b64decode(record["pathBytes"]) if "pathBytes" in record else os.fsencode(record["path"])
names = set()
for record in data["files"]:
    path = name(record)
    st = os.lstat(path)
    assert record["size"] == st.st_size and record["links"] == st.st_nlink, record
    assert record["lastWriteUnix"] == int(st.st_mtime), record
    assert record["lastWrite"] == st.st_mtime_ns // 100 + 116444736000000000, record
    assert ("pathBytes" in record) == (b"\xff" in path or b"\xfe" in path or b"\xe9" in path)
    names.add(path)
dirs = [name(d) for d in data["dirs"]]
assert all(os.path.isdir(d) for d in dirs), dirs
print(len(names), sum("pathBytes" in r for r in data["files"]), sum("pathBytes" in d for d in data["dirs"]))
)";
    const auto python = runProcess(python3, {"-c", script, json});
    EXPECT_EQ(python.ExitCode, 0) << python.Err;
    EXPECT_EQ(python.Out, "4 3 1\n") << python.Err;
}

// The totals of a tree of hard-linked snapshots, folder by folder, against one run of du
// over the whole tree (apparent sizes, each file once): du adds every folder's own size,
// which the model leaves out, so that is taken off.
TEST(ScanCommand, HardLinkTotalsAgreeWithDu) {
    TempDir tmp;
    tmp.file("data/one.bin", 5000);
    tmp.file("data/deep/two.bin", 70000);
    tmp.file("data/deep/three.bin", 123);
    tmp.file("data/four.bin", 0);
    const std::string copy = "cp -al '" + tmp / "data" + "' '" + tmp / "snap1" + "' && cp -al '" +
                             tmp / "data" + "' '" + tmp / "snap2" + "' && rm '" +
                             tmp / "snap2/one.bin" + "'";
    ASSERT_EQ(runProcess("/bin/sh", {"-c", copy}).ExitCode, 0);
    tmp.file("snap2/one.bin", 6000); // a changed file: a file of its own

    const auto scan = runProcess(VORSETTA_CLI, {"scan", "--json", "--files", tmp.path()});
    ASSERT_EQ(scan.ExitCode, 0) << scan.Err;
    const auto du = runProcess(test::findTool("du"), {"-b", tmp.path()});
    ASSERT_EQ(du.ExitCode, 0) << du.Err;
    std::map<std::string, std::uint64_t> duTotals;
    std::istringstream lines(du.Out);
    std::uint64_t bytes = 0;
    std::string path;
    while (lines >> bytes && std::getline(lines >> std::ws, path)) {
        std::uint64_t folders = 0;
        struct stat st {};
        ::lstat(path.c_str(), &st);
        folders += static_cast<std::uint64_t>(st.st_size);
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_directory() && ::lstat(entry.path().c_str(), &st) == 0)
                folders += static_cast<std::uint64_t>(st.st_size);
        duTotals[path] = bytes - folders;
    }
    ASSERT_EQ(duTotals.size(), 7U) << du.Out;
    std::ostringstream ours;
    std::ostringstream theirs;
    std::istringstream dirs(jq(scan.Out, ".dirs[] | \"\\(.size) \\(.path)\"") + "\n");
    std::string line;
    while (std::getline(dirs, line)) {
        line = line.substr(1, line.size() - 2); // jq's quotes
        ours << line << '\n';
        const std::string dir = line.substr(line.find(' ') + 1);
        theirs << duTotals[dir] << ' ' << dir << '\n';
    }
    EXPECT_EQ(ours.str(), theirs.str());
    // Every name is still a file with its own size; the data is on the disk once, plus the
    // one changed copy.
    EXPECT_EQ(jq(scan.Out, "[.fileCount, .dirs[0].size, ([.files[].size] | add), "
                           "([.files[] | select(.links == 3)] | length)]"),
              "[12,81123,226369,9]");
}

TEST(ScanCommand, PlainOutputHumanSizesAndBadInput) {
    TempDir tmp;
    tmp.file("f", 10);
    tmp.file("g", 5000);
    const auto plain = runProcess(VORSETTA_CLI, {"scan", tmp.path()});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(plain.Out.rfind(tmp.path() + " ", 0), 0U);
    EXPECT_NE(plain.Out.find(": 2 files, 5010 bytes, slack "), std::string::npos) << plain.Out;
    EXPECT_NE(plain.Out.find("\n(Time elapsed: 00:00:"), std::string::npos);
    const auto human = runProcess(VORSETTA_CLI, {tmp.path(), "-H"});
    EXPECT_EQ(human.ExitCode, 2); // the command comes first
    const auto humanScan = runProcess(VORSETTA_CLI, {"scan", tmp.path(), "-H"});
    ASSERT_EQ(humanScan.ExitCode, 0) << humanScan.Err;
    EXPECT_NE(humanScan.Out.find(": 2 files, 4.9 KiB, slack "), std::string::npos) << humanScan.Out;
    EXPECT_NE(humanScan.Out.find(" KiB\n"), std::string::npos) << humanScan.Out;

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"scan", tmp / "missing"},
         "vorsetta-cli: " + tmp / "missing" + ": No such file or directory\n"},
        {{"scan", tmp / "f"}, "vorsetta-cli: " + tmp / "f" + ": not a folder\n"},
        {{"scan", tmp.path(), tmp.path()}, "vorsetta-cli: Cannot scan " + tmp.path() + " twice\n"},
    };
    for (const Case& c : cases) {
        const auto result = runProcess(VORSETTA_CLI, c.arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.message;
        EXPECT_EQ(result.Err, c.message);
        EXPECT_TRUE(result.Out.empty());
    }
}

// An unreadable folder is told and marked, and the scan still succeeds. Root reads every
// folder, so the scan runs as "nobody" when the suite runs as root.
TEST(ScanCommand, UnreadableFoldersAreToldAndMarked) {
    TempDir tmp;
    tmp.file("open/a", 10);
    tmp.file("closed/secret", 100);
    tmp.file("open/shut/deeper", 7);
    for (const char* folder : {"", "/open"})
        ::chmod((tmp.path() + folder).c_str(), 0755);
    ::chmod((tmp / "open/a").c_str(), 0644);
    ::chmod((tmp / "closed").c_str(), 0);
    ::chmod((tmp / "open/shut").c_str(), 0);
    std::vector<std::string> arguments{VORSETTA_CLI, "scan", "--json", tmp.path()};
    std::string program = VORSETTA_CLI;
    if (::geteuid() == 0) {
        arguments.insert(arguments.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
        program = "/usr/bin/setpriv";
    } else {
        arguments.erase(arguments.begin());
    }
    const auto result = runProcess(program, arguments);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "vorsetta-cli: cannot read " + tmp / "closed" +
                              ": Permission denied\n"
                              "vorsetta-cli: cannot read " +
                              tmp / "open/shut" +
                              ": Permission denied\n"
                              "vorsetta-cli: 2 folders could not be read; what they hold is not "
                              "in the totals\n");
    EXPECT_EQ(jq(result.Out, "[.dirs[] | select(.readError) | [.path, .size, .fileCount]]"),
              "[[\"" + tmp / "closed" + "\",0,0],[\"" + tmp / "open/shut" + "\",0,0]]");
    EXPECT_EQ(jq(result.Out, ".dirs[0] | [.readError, .size, .fileCount]"), "[false,10,1]");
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
