#include "platform/PathAt.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {
namespace {

using test::TempDir;

long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

std::string readAll(const PathAt& at) {
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    std::string content(64, '\0');
    const ssize_t n = fd < 0 ? -1 : ::read(fd, content.data(), content.size());
    if (fd >= 0)
        ::close(fd);
    content.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return content;
}

TEST(PathAt, ReachesAFileWhosePathIsLongerThanPathMax) {
    const TempDir tmp;
    const std::string deep = tmp.deepText("real", 5000, "f.txt", "deep down");
    ASSERT_GT(deep.size(), 5000U);
    ASSERT_EQ(::open(deep.c_str(), O_RDONLY), -1);
    ASSERT_EQ(errno, ENAMETOOLONG);

    const long before = openDescriptors();
    {
        const std::optional<PathAt> file = PathAt::reach(deep);
        ASSERT_TRUE(file.has_value()) << std::strerror(errno);
        EXPECT_STREQ(file->name(), "f.txt");
        EXPECT_EQ(readAll(*file), "deep down");
        // Its folder too, for a call that acts on the folder itself; a closing "/" is no
        // component of its own.
        const std::string folder = deep.substr(0, deep.rfind('/'));
        const std::optional<PathAt> parent = PathAt::reach(folder + "/");
        ASSERT_TRUE(parent.has_value());
        struct stat st {};
        ASSERT_EQ(::fstatat(parent->folder(), parent->name(), &st, AT_SYMLINK_NOFOLLOW), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // Moved, the open folder goes with the object and is closed once.
        std::optional<PathAt> moved = PathAt::reach(deep);
        PathAt taken = std::move(*moved);
        EXPECT_EQ(readAll(taken), "deep down");
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST(PathAt, AShortPathIsLeftToTheSystemWhole) {
    const TempDir tmp;
    const std::string path = tmp.text("a/b.txt", "short");
    const std::optional<PathAt> at = PathAt::reach(path);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->folder(), AT_FDCWD);
    EXPECT_EQ(at->name(), path);
    EXPECT_EQ(readAll(*at), "short");
}

// Beyond PATH_MAX every folder is opened on its own, and one that is now a link, or gone, or
// a file, ends the walk with the system's reason.
TEST(PathAt, ALongPathThroughALinkOrAGapIsNotReached) {
    const TempDir tmp;
    const std::string deep = tmp.deepText("real", 5000, "f.txt", "x");
    ASSERT_EQ(::symlink("real", (tmp / "link").c_str()), 0);
    const std::string rest = deep.substr((tmp / "real").size());
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {tmp / "link" + rest, ENOTDIR},
        {tmp / "gone" + rest, ENOENT},
        {deep + "/below-a-file", ENOTDIR},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_FALSE(PathAt::reach(c.path).has_value()) << c.path.substr(0, 80);
        EXPECT_EQ(errno, c.error) << c.path.substr(0, 80);
    }
    EXPECT_TRUE(PathAt::reach(deep).has_value());
}

} // namespace
} // namespace vorsetta
