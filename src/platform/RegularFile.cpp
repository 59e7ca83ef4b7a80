#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

int openForReading(const std::string& path) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(path.c_str(), kFlags | O_NOATIME);
    // O_NOATIME is only for the file's owner; others read it the ordinary way.
    if (fd < 0 && errno == EPERM)
        return ::open(path.c_str(), kFlags);
    return fd;
}

} // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes) {
    const int fd = openForReading(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
        // Room for one byte more than fstat saw, so growth meanwhile is noticed and read too.
        std::string buffer(static_cast<std::size_t>(st.st_size) + 1, '\0');
        std::size_t filled = 0;
        bool failed = false;
        while (!failed) {
            if (filled == buffer.size()) {
                if (buffer.size() > maxBytes) {
                    failed = true; // grew past the limit while we read it
                    break;
                }
                buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failed = true;
            else if (n == 0)
                break;
            else
                filled += static_cast<std::size_t>(n);
        }
        if (!failed) {
            buffer.resize(filled);
            content = std::move(buffer);
        }
    }
    ::close(fd);
    return content;
}

} // namespace vorsetta
