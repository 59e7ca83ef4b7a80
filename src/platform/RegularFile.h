#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// Reads the whole content of the regular file at `path`, when it holds at most `maxBytes`
// bytes. Symbolic links, FIFOs, devices and sockets are never opened (O_NOFOLLOW and
// O_NONBLOCK, then fstat confirms a regular file), so a reader can neither hang nor be led
// elsewhere; the access time is left alone where the system lets us (O_NOATIME).
// Returns nothing when the file is not a regular file, cannot be read or is too large.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::string& path,
                                                         std::size_t maxBytes);

// Writes all of `data` to the open file `fd`, again after a short write or an interrupted
// one; false with errno set when the system refuses.
[[nodiscard]] bool writeAll(int fd, std::string_view data);

} // namespace vorsetta
