/*
 * Checks that realFolder gives the canonical path of an existing folder, however it is named, and
 * nullopt for a name that leads to none. Each test builds its folders, files and links in a
 * temporary folder of its own.
 */
#include "platform/RealFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace vorsetta {
namespace {

TEST(RealFolderTest, ResolvesLinksAndRelativeNamesToTheFolderItself) {
    const test::TempDir tmp;
    // The temporary folder may itself lie behind a link.
    const std::string base = std::filesystem::canonical(tmp.path()).string();
    tmp.dir("a/b");
    ASSERT_EQ(::symlink((tmp / "a/b").c_str(), (tmp / "link").c_str()), 0);
    const std::filesystem::path home = std::filesystem::current_path();
    // Relative names start at the working directory, which belongs to the whole process, so it is
    // put back below.
    std::filesystem::current_path(tmp.path());
    EXPECT_EQ(realFolder(tmp / "link"), base + "/a/b");
    EXPECT_EQ(realFolder("a/../a/b/"), base + "/a/b");
    // The link is followed before ".." is applied: link leads to a/b, whose parent is a.
    // Shortening the text first would give the temporary folder instead.
    EXPECT_EQ(realFolder("link/.."), base + "/a");
    std::filesystem::current_path(home);
}

TEST(RealFolderTest, NamesOfNoFolderGiveNothing) {
    const test::TempDir tmp;
    tmp.file("f");
    ASSERT_EQ(::symlink((tmp / "f").c_str(), (tmp / "to-file").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "gone").c_str(), (tmp / "dangling").c_str()), 0);
    for (const std::string& name :
         {tmp / "f", tmp / "to-file", tmp / "dangling", tmp / "missing", std::string()})
        EXPECT_EQ(realFolder(name), std::nullopt) << name;
}

} // namespace
} // namespace vorsetta
