/*
 * Gives tests a private folder, ways to fill it with files of given size, content, depth and
 * times, and a way to read content back. The writing methods turn a relative name into a full
 * path, make the missing folders, and return the path for the caller to use. Failures throw,
 * except in the destructor, which ignores them. Nothing lists what was made: cleanup removes
 * whatever is found under path_.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorsetta::test {

namespace fs = std::filesystem;

namespace {

// Makes the parent folders of `full` and opens it for writing, emptied.
int createFile(const std::string& full) {
    fs::create_directories(fs::path(full).parent_path());
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + full);
    return fd;
}

} // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vorsetta-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // Folders a test made unreadable must be opened again before they can be removed.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(
             path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The walk enters a folder only on the next increment, so opening it here lets the walk go
        // on inside. Links are left out because is_directory and chmod both follow them, and a
        // folder outside the tree could be changed.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            ::chmod(it->path().c_str(), 0700);
    }
    ::chmod(path_.c_str(), 0700);
    fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view relative) const {
    return path_ + "/" + std::string(relative);
}

std::string TempDir::file(std::string_view relative, std::uint64_t size, char fill) const {
    const std::string full = *this / relative;
    const int fd = createFile(full);
    const std::string block(65536, fill);
    std::uint64_t left = size;
    while (left > 0) {
        // For 150000 bytes the writes are 65536, 65536 and 18928. Size 0 writes nothing and leaves
        // an empty file.
        const std::size_t n = left < block.size() ? static_cast<std::size_t>(left) : block.size();
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
            ::close(fd);
            throw std::runtime_error("cannot write " + full);
        }
        left -= n;
    }
    ::close(fd);
    return full;
}

std::string TempDir::text(std::string_view relative, std::string_view content) const {
    const std::string full = *this / relative;
    const int fd = createFile(full);
    const bool ok =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write " + full);
    return full;
}

std::string TempDir::dir(std::string_view relative) const {
    const std::string full = *this / relative;
    fs::create_directories(full);
    return full;
}

std::string TempDir::deepText(std::string_view relative, std::size_t minPathBytes,
                              std::string_view name, std::string_view content) const {
    // Only the start of the chain is opened by full path; each further step is relative to the
    // open folder, so no call is given a path beyond the system's limit.
    std::string full = dir(relative);
    int fd = ::open(full.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string folder(200, 'd');
    // Each step adds 201 bytes. From a 30-byte start, with a 5-byte name and a minimum of 400,
    // full grows to 231 and then 432, and the file's path has 438 bytes.
    while (fd >= 0 && full.size() + 1 + name.size() <= minPathBytes) {
        // An existing folder is accepted, which lets a second call reuse the chain.
        const int next = ::mkdirat(fd, folder.c_str(), 0755) == 0 || errno == EEXIST
                             ? ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(fd);
        // A failed step leaves -1 here, which ends the loop and leads to the throw below.
        fd = next;
        full += "/" + folder;
    }
    const std::string file(name);
    // O_EXCL makes a repeated name in the same chain fail instead of overwriting the first file.
    const int out = fd < 0 ? -1 : ::openat(fd, file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0)
        ::close(fd);
    const bool ok = out >= 0 && ::write(out, content.data(), content.size()) ==
                                    static_cast<ssize_t>(content.size());
    if (out >= 0)
        ::close(out);
    if (!ok)
        throw std::runtime_error("cannot write a file below " + *this / relative);
    return full + "/" + file;
}

void setTimes(const std::string& path, std::int64_t accessSeconds, std::int64_t writeSeconds) {
    // The second number is nanoseconds, so times fall on whole seconds.
    const timespec times[2] = {{static_cast<time_t>(accessSeconds), 0},
                               {static_cast<time_t>(writeSeconds), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot set the times of " + path);
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vorsetta::test
