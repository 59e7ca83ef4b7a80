#include "hunt/CRCFile.h"
#include "hunt/ContentComparer.h"
#include "hunt/ListedFileOpener.h"
#include "hunt/ResetFileTime.h"
#include "model/FilePath.h"
#include "model/SpaceModel.h"
#include "platform/ReadOnlyFile.h"
#include "scan/DriveScanner.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

using test::setTimes;
using test::TempDir;

constexpr std::int64_t kYear2000 = 946684800;

struct stat statOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    return info;
}

TEST(FilePath, JoinsWithOneSlash) {
    EXPECT_EQ(joinPath("/", "a"), "/a");
    EXPECT_EQ(joinPath("/data", "a b"), "/data/a b");
    EXPECT_EQ(joinPath("/data/", "a"), "/data/a");
}

TEST(ReadOnlyFile, OpensOnlyRegularFiles) {
    TempDir dir;
    const std::string target = dir.file("target", 10);
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A link is followed only when asked, and then only to a regular file.
    struct Case {
        std::string path;
        FinalLink links;
        int error; // 0: opens
    };
    const Case cases[] = {
        {target, FinalLink::Refuse, 0},           {dir / "link", FinalLink::Refuse, ELOOP},
        {dir / "link", FinalLink::Follow, 0},     {dir / "zero", FinalLink::Follow, ENXIO},
        {dir / "fifo", FinalLink::Follow, ENXIO}, {"/dev/zero", FinalLink::Refuse, ENXIO},
        {dir.path(), FinalLink::Refuse, EISDIR},  {dir / "missing", FinalLink::Refuse, ENOENT},
    };
    for (const Case& c : cases) {
        ReadOnlyFile file;
        errno = 0;
        EXPECT_EQ(file.open(c.path, c.links), c.error == 0) << c.path;
        EXPECT_EQ(file.isOpen(), c.error == 0) << c.path;
        if (c.error != 0)
            EXPECT_EQ(errno, c.error) << c.path;
        else
            EXPECT_EQ(std::make_pair(file.size(), file.inode()),
                      std::make_pair(std::uint64_t{10},
                                     static_cast<std::uint64_t>(statOf(target).st_ino)));
    }
}

// With relatime, reading a file whose access time is older than its modification time would
// update it; the checksum must not.
TEST(ReadOnlyFile, ReadingKeepsTheAccessTime) {
    TempDir dir;
    const std::string path = dir.file("old", 10000);
    setTimes(path, kYear2000, kYear2000 + 1000);
    TCRC32Calc calc;
    EXPECT_NE(CRCFile(calc, path, 0), 0U);    // mapped
    EXPECT_NE(CRCFile(calc, path, 4096), 0U); // read into the buffer
    EXPECT_EQ(statOf(path).st_atim.tv_sec, kYear2000);
}

// The records of a scan of `dir`, found by name.
struct ScannedFolder {
    explicit ScannedFolder(const std::string& dir) {
        DriveScanner scanner(model, {}, nullptr);
        EXPECT_EQ(scanner.scanDrives({{dir, true}}), ScanOutcome::Done);
    }
    const TFileInfo& operator[](std::string_view name) const {
        const auto found = std::find_if(model.AllFiles.begin(), model.AllFiles.end(),
                                        [&](const TFileInfo* f) { return f->Name.view() == name; });
        EXPECT_NE(found, model.AllFiles.end()) << name;
        return **found;
    }
    SpaceModel model;
};

TEST(ContentComparer, ProvesEqualityByteForByte) {
    TempDir dir;
    // Longer than one block, so that the last block is compared too.
    std::string content(ContentComparer::kBlock + 9000, 'a');
    const std::string a = dir.text("a", content);
    dir.text("copy", content);
    content.back() = 'b';
    dir.text("last", content);
    dir.text("short", content.substr(1));
    ASSERT_EQ(::link(a.c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "copy").c_str(), (dir / "soft").c_str()), 0);
    dir.text("empty", "");
    dir.text("missing", content);
    const ScannedFolder scanned(dir.path());
    ASSERT_EQ(::unlink((dir / "missing").c_str()), 0);
    const ListedFileOpener opener(scanned.model.Roots);
    ContentComparer comparer;

    using Verdict = ContentComparer::Verdict;
    struct Case {
        std::string first, second;
        Verdict verdict;
    };
    const Case cases[] = {
        {"a", "copy", Verdict::Same},
        {"a", "last", Verdict::Different},
        {"a", "short", Verdict::Different},
        {"a", "hard", Verdict::Different},
        // Which of the two failed, so that it is not tried again.
        {"a", "soft", Verdict::SecondUnreadable},
        {"a", "missing", Verdict::SecondUnreadable},
        {"missing", "a", Verdict::FirstUnreadable},
        {"empty", "empty", Verdict::FirstUnreadable},
    };
    for (const Case& c : cases) {
        ReadOnlyFile first;
        ReadOnlyFile second;
        const auto open = [&](const std::string& name, ReadOnlyFile& file) {
            return opener.open(scanned[name], file) ? &file : nullptr;
        };
        EXPECT_EQ(comparer.Compare([&] { return open(c.first, first); },
                                   [&] { return open(c.second, second); }),
                  c.verdict)
            << c.first << " " << c.second;
    }
}

// A listed file is opened below its root without following a link on the way: a folder
// replaced by a link since the scan leads nowhere, though its path still names a file, and
// what took a file's place is looked at before anything is read from it.
TEST(ListedFileOpener, OpensBelowTheRootAndFollowsNoLink) {
    TempDir dir;
    dir.dir("sub");
    dir.dir("moved");
    for (const char* name : {"sub/kept", "moved/f", "fifo", "folder", "shrunk"})
        dir.text(name, "12345");
    const ScannedFolder scanned(dir.path());
    ASSERT_EQ(::rename((dir / "moved").c_str(), (dir / "elsewhere").c_str()), 0);
    ASSERT_EQ(::symlink("elsewhere", (dir / "moved").c_str()), 0);
    ASSERT_EQ(::unlink((dir / "fifo").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::unlink((dir / "folder").c_str()), 0);
    dir.dir("folder");
    ASSERT_EQ(::truncate((dir / "shrunk").c_str(), 2), 0);
    const ListedFileOpener opener(scanned.model.Roots);

    struct Case {
        std::string name;
        int error; // 0: opens
        std::uint64_t size;
    };
    const Case cases[] = {
        {"kept", 0, 5},        {"f", ELOOP, 0},  {"fifo", ENXIO, 0},
        {"folder", EISDIR, 0}, {"shrunk", 0, 2},
    };
    for (const Case& c : cases) {
        ReadOnlyFile file;
        errno = 0;
        EXPECT_EQ(opener.open(scanned[c.name], file), c.error == 0) << c.name;
        EXPECT_EQ(c.error == 0 ? 0 : errno, c.error) << c.name;
        EXPECT_EQ(file.size(), c.size) << c.name;
    }
}

class ResetFileTimeTest : public testing::Test {
protected:
    TFileInfo* record(const std::string& name, std::int64_t atime, std::int64_t mtime) {
        TFileInfo* file = model.addFile(folder, name);
        file->LastAccess = fileTimeFromUnix(atime, 0);
        file->LastWrite = fileTimeFromUnix(mtime, 0);
        return file;
    }

    TempDir dir;
    SpaceModel model;
    TDirInfo* folder = model.addNode(nullptr, std::make_unique<TDirInfo>(), dir.path());
};

TEST_F(ResetFileTimeTest, PutsBackTheRecordedAccessTimeOnlyWhenAsked) {
    const std::string path = dir.file("f", 100);
    setTimes(path, kYear2000 + 50, kYear2000 + 90);
    const TFileInfo* file = record("f", kYear2000, kYear2000 + 10);

    ResetFileTime(*file, DateRewriting(false));
    EXPECT_EQ(statOf(path).st_atim.tv_sec, kYear2000 + 50);

    const DateRewriting rewriting(true);
    ResetFileTime(*file, rewriting);
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_atim.tv_sec, kYear2000);
    // The file changed since the scan: its newer modification time stays.
    EXPECT_EQ(after.st_mtim.tv_sec, kYear2000 + 90);
    EXPECT_EQ(rewriting.refused(), 0U);
    EXPECT_EQ(rewriting.refusedNote(), "");
}

TEST_F(ResetFileTimeTest, NeverWritesThroughALink) {
    const std::string target = dir.file("target", 100);
    setTimes(target, kYear2000 + 50, kYear2000 + 90);
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link").c_str()), 0);
    ResetFileTime(*record("link", kYear2000, kYear2000), DateRewriting(true));
    EXPECT_EQ(statOf(target).st_atim.tv_sec, kYear2000 + 50);
}

TEST(ResetFileTime, ReachesAFileDeeperThanPathMax) {
    TempDir tmp;
    std::string folder = tmp.path();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 30; ++i) { // 30 folders of 200 bytes: past PATH_MAX
        const std::string name(200, static_cast<char>('a' + i % 26));
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        folder += "/" + name;
    }
    ::close(::openat(fd, "f", O_WRONLY | O_CREAT, 0644));
    const timespec later[2] = {{kYear2000 + 50, 0}, {kYear2000, 0}};
    ASSERT_EQ(::utimensat(fd, "f", later, 0), 0);
    SpaceModel model;
    TFileInfo* file =
        model.addFile(model.addNode(nullptr, std::make_unique<TDirInfo>(), folder), "f");
    file->LastAccess = fileTimeFromUnix(kYear2000, 0);
    ResetFileTime(*file, DateRewriting(true));
    struct stat st {};
    ASSERT_EQ(::fstatat(fd, "f", &st, 0), 0);
    EXPECT_EQ(st.st_atim.tv_sec, kYear2000);
    ::close(fd);
}

// A folder on tmpfs, which keeps any time the kernel can hold (ext4 stops at 1901 and 2446).
struct WideTimeFolder {
    std::string Path;
    WideTimeFolder() {
        std::string pattern = "/dev/shm/vorsetta-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            Path = pattern;
    }
    ~WideTimeFolder() {
        if (!Path.empty())
            std::filesystem::remove_all(Path);
    }
    WideTimeFolder(const WideTimeFolder&) = delete;
    WideTimeFolder& operator=(const WideTimeFolder&) = delete;
};

// The times the scan read go back to the nanosecond; a time before 1601 or after 30828, which
// the record cannot hold, is left as the file has it rather than set to a wrong date.
TEST(ResetFileTime, PutsBackExactlyTheTimeTheScanReadOrLeavesItAlone) {
    WideTimeFolder folder;
    if (folder.Path.empty())
        GTEST_SKIP() << "no /dev/shm to hold times outside what ext4 keeps";
    struct Case {
        const char* name;
        timespec scanned;
        bool putBack;
    };
    const Case cases[] = {
        {"nanoseconds", {kYear2000, 123456789}, true},
        {"before-1601", {-15000000000, 5}, false},  // the year 1494
        {"after-30828", {1000000000000, 7}, false}, // the year 33658
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path + "/" + c.name;
        ::close(::open(path.c_str(), O_WRONLY | O_CREAT, 0644));
        const timespec times[2] = {c.scanned, c.scanned};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        if (statOf(path).st_atim.tv_sec != c.scanned.tv_sec)
            GTEST_SKIP() << "this /dev/shm does not keep " << c.name;
    }
    SpaceModel model;
    DriveScanner scanner(model, {}, nullptr);
    ASSERT_EQ(scanner.scanDrives({{folder.Path, true}}), ScanOutcome::Done);
    ASSERT_EQ(model.AllFiles.size(), std::size(cases));
    const DateRewriting rewriting(true);
    const timespec read = {kYear2000 + 777, 999};
    for (const TFileInfo* file : model.AllFiles) {
        const std::string path = filePath(*file);
        const timespec times[2] = {read, read}; // as a hunt that read it would leave it
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ResetFileTime(*file, rewriting);
        const Case& c = *std::find_if(std::begin(cases), std::end(cases),
                                      [&](const Case& k) { return file->Name.view() == k.name; });
        const timespec expected = c.putBack ? c.scanned : read;
        EXPECT_EQ(statOf(path).st_atim.tv_sec, expected.tv_sec) << c.name;
        EXPECT_EQ(statOf(path).st_atim.tv_nsec, expected.tv_nsec) << c.name;
    }
    EXPECT_EQ(rewriting.refused(), 0U);
}

// A file of another owner: neither O_NOATIME nor setting its times is allowed, which is
// counted for the end of the phase to tell, once.
TEST_F(ResetFileTimeTest, CountsTheFilesWhoseTimesTheSystemWillNotSet) {
    ::chmod(dir.path().c_str(), 0755);
    const std::string path = dir.file("theirs", 100);
    ::chmod(path.c_str(), 0644);
    const TFileInfo* file = record("theirs", kYear2000, kYear2000);
    setTimes(path, kYear2000 + 50, kYear2000);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to own a file the test user may not touch";
    EXPECT_EXIT(
        {
            if (!test::becomeNobody())
                std::_Exit(3);
            const DateRewriting rewriting(true);
            ResetFileTime(*file, rewriting);
            ResetFileTime(*file, rewriting); // one file, counted once
            std::_Exit(rewriting.refusedNote() ==
                               "; the access times of 1 file could not be put back"
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(statOf(path).st_atim.tv_sec, kYear2000 + 50);
}

} // namespace
} // namespace vorsetta
