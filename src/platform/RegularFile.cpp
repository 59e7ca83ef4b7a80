#include "platform/RegularFile.h"

#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vorsetta {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes) {
    ReadOnlyFile file;
    if (!file.open(path))
        return std::nullopt;
    const int fd = file.handle();
    std::optional<std::string> content;
    if (file.size() <= maxBytes) {
        // Room for one byte more than fstat saw, so growth meanwhile is noticed and read too.
        std::string buffer(static_cast<std::size_t>(file.size()) + 1, '\0');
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
    return content;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace vorsetta
