/*
 * Reads a whole file into memory through the descriptor ReadOnlyFile opened and checked, and
 * writes a buffer to a descriptor it leaves open. Both loops go on after a short transfer and
 * retry after EINTR. The read ends at end of file, not at the size fstat gave.
 */
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vorsetta {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           FinalLink links) {
    ReadOnlyFile file;
    if (!file.open(path, links))
        return std::nullopt;
    int error = 0;
    std::string buffer;
    if (file.size() > maxBytes) {
        error = EFBIG;
    } else {
        // Room for one byte more than fstat saw, so growth meanwhile is noticed and read too.
        buffer.resize(static_cast<std::size_t>(file.size()) + 1);
        std::size_t filled = 0;
        while (error == 0) {
            if (filled == buffer.size()) {
                if (buffer.size() > maxBytes) {
                    error = EFBIG; // grew past the limit while we read it
                    break;
                }
                // Doubles, but stops one byte over the limit: with maxBytes 10 and a file of 4
                // bytes the buffer grows 5, 10, 11, and filling all 11 gives EFBIG.
                buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(file.handle(), buffer.data() + filled, buffer.size() - filled);
            if (n < 0 && errno != EINTR)
                error = errno;
            else if (n == 0)
                break;
            else if (n > 0)
                filled += static_cast<std::size_t>(n);
        }
        buffer.resize(filled);
    }
    file.close();
    if (error != 0) {
        // Set only after close(), which may change errno itself.
        errno = error;
        return std::nullopt;
    }
    return buffer;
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
