/*
 * Exercises the lowest layer of a move: choosing a free name, renaming without replacing, opening
 * folders, and copying then removing when source and target are on different file systems. Names
 * are passed relative to open folder handles, so each test opens its folders first and hands over
 * bare names. Errors come back as errno values, with 0 for success. The cross-device tests need a
 * mounted tmpfs and skip without it.
 */
#include "FileOpsFixture.h"

#include "fileops/FolderAccess.h"
#include "fileops/NoReplaceMove.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

namespace vorsetta::test {
namespace {

namespace fs = std::filesystem;

// Numbering starts at 2 and goes before the last dot, so x.tar.gz gives "x.tar (2).gz". A dot at
// the very start begins no extension: .bashrc gets its number at the end.
TEST(NoReplaceMove, ATakenNameGetsTheNextNumberBeforeItsExtension) {
    TempDir tmp;
    struct Case {
        const char* Name;
        const char* Second; // taken too
        const char* Free;
    };
    const Case cases[] = {{"a.txt", "a (2).txt", "a (3).txt"},
                          {"notes", "notes (2)", "notes (3)"},
                          {".bashrc", ".bashrc (2)", ".bashrc (3)"},
                          {"x.tar.gz", "x.tar (2).gz", "x.tar (3).gz"}};
    for (const Case& c : cases) {
        tmp.text(c.Name, "1");
        tmp.text(c.Second, "2");
    }
    const FileHandle dir = openFolder(tmp.path());
    for (const Case& c : cases)
        EXPECT_EQ(freeNameIn(dir.get(), c.Name), c.Free);
    EXPECT_EQ(freeNameIn(dir.get(), "free.txt"), "free.txt");
}

TEST(NoReplaceMove, RenameRefusesATakenNameAndLeavesBothFiles) {
    TempDir tmp;
    tmp.text("a", "A");
    tmp.text("b", "B");
    const FileHandle dir = openFolder(tmp.path());
    EXPECT_EQ(renameNoReplace(dir.get(), "a", dir.get(), "b"), EEXIST);
    EXPECT_EQ(contentOf(tmp / "a"), "A");
    EXPECT_EQ(contentOf(tmp / "b"), "B");
}

TEST(NoReplaceMove, FolderPathsLongerThanPathMaxOpen) {
    TempDir tmp;
    // Made one level at a time, as no path call could.
    const std::string level(200, 'd');
    std::string deepPath = tmp.path();
    FileHandle at = openFolder(tmp.path());
    // Each level adds 201 bytes, so about 25 levels take the path past Linux's PATH_MAX of 4096,
    // where a single open of the whole path fails with ENAMETOOLONG.
    while (deepPath.size() < 5000) {
        ASSERT_EQ(::mkdirat(at.get(), level.c_str(), 0700), 0);
        at = FileHandle(::openat(at.get(), level.c_str(), O_RDONLY | O_DIRECTORY));
        deepPath += "/" + level;
    }
    ASSERT_EQ(::mkdirat(at.get(), "end", 0700), 0);
    const FileHandle deep = openFolder(deepPath);
    // "end" exists only in the deepest folder, so finding it proves that the handle reached the
    // bottom and not some level above.
    struct stat st {};
    EXPECT_EQ(::fstatat(deep.get(), "end", &st, 0), 0);
    // A link in the way of a folder is refused, never followed.
    fs::create_directory_symlink(tmp.path(), tmp / "link");
    EXPECT_FALSE(openFolder(tmp / "link").valid());
}

TEST(NoReplaceMove, AcrossFileSystemsTheCopyKeepsContentModeAndTimesAndTheSourceGoes) {
    Tmpfs other;
    if (!other.ok())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    TempDir tmp;
    const std::string content(300000, 'q');
    tmp.text("big.dat", content);
    ::chmod((tmp / "big.dat").c_str(), 0640);
    // Access time first, then modification time. Both lie far in the past, so a copy that kept its
    // own fresh times would be noticed.
    setTimes(tmp / "big.dat", 1000000000, 1100000000);
    // Takes the name on the target, so the copy must be numbered there too.
    other.dir().text("big.dat", "taken");
    fs::create_symlink("big.dat", tmp / "link");

    const FileHandle from = openFolder(tmp.path());
    const FileHandle to = openFolder(other.path());
    const MovedFile moved = moveFile(from.get(), "big.dat", to.get());
    ASSERT_EQ(moved.Error, 0);
    EXPECT_EQ(moved.Name, "big (2).dat");
    EXPECT_FALSE(fs::exists(tmp / "big.dat"));
    struct stat st {};
    ASSERT_EQ(::stat((other.dir() / "big (2).dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    // A copy has a new inode, and the caller needs that one to recognize the file later.
    EXPECT_EQ(moved.Inode, st.st_ino);
    EXPECT_EQ(contentOf(other.dir() / "big (2).dat"), content);
    EXPECT_EQ(contentOf(other.dir() / "big.dat"), "taken");

    // The link itself moves with its text unchanged; following it would have produced a regular
    // file.
    const MovedFile link = moveFile(from.get(), "link", to.get());
    ASSERT_EQ(link.Error, 0);
    EXPECT_EQ(fs::read_symlink(other.dir() / "link"), "big.dat");
    EXPECT_FALSE(fs::is_symlink(tmp / "link"));
    // Nothing half-written is left behind.
    for (const auto& entry : fs::directory_iterator(other.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vorsetta-move"));
}

// A target too small for the file, and a source that cannot be removed (its folder mounted
// read-only): either way the original stays and no copy or half-written file is left.
TEST(NoReplaceMove, AcrossFileSystemsAFailureLeavesTheOriginalAndNoCopy) {
    Tmpfs other; // 16 MB
    if (!other.ok())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    TempDir tmp;
    // 20 MiB cannot fit in the 16 MiB tmpfs, so the copy breaks off partway with ENOSPC.
    tmp.file("src/huge.bin", 20 << 20);
    tmp.text("src/small.txt", "small");
    tmp.dir("ro");
    // Two calls are needed: Linux ignores the read-only flag while making a bind mount, and a
    // remount then applies it.
    ASSERT_EQ(::mount((tmp / "src").c_str(), (tmp / "ro").c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(
        ::mount(nullptr, (tmp / "ro").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
        0);
    const FileHandle source = openFolder(tmp / "src");
    // Opened after the remount, so this handle goes through the read-only view of the same folder.
    // Reading works, but removing the source fails with EROFS once the copy is made.
    const FileHandle readOnly = openFolder(tmp / "ro");
    const FileHandle to = openFolder(other.path());
    const MovedFile full = moveFile(source.get(), "huge.bin", to.get());
    const MovedFile stuck = moveFile(readOnly.get(), "small.txt", to.get());
    ::umount2((tmp / "ro").c_str(), MNT_DETACH);

    EXPECT_EQ(full.Error, ENOSPC);
    EXPECT_EQ(stuck.Error, EROFS);
    EXPECT_EQ(fs::file_size(tmp / "src/huge.bin"), 20U << 20);
    EXPECT_EQ(contentOf(tmp / "src/small.txt"), "small");
    // The tmpfs started out empty, so this catches a finished copy as well as a partial one.
    EXPECT_TRUE(fs::is_empty(other.path()));
}

} // namespace
} // namespace vorsetta::test
