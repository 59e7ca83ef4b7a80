#pragma once

#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// Reads the whole content of the regular file at `path`, when it holds at most `maxBytes`
// bytes: the one reader of every file that a user or another program can put in our way.
// FIFOs, devices and sockets are never opened (see ReadOnlyFile), nor a symbolic link unless
// `links` follows it to a regular file, so a reader can neither hang nor read without end; the
// access time is left alone where the system lets us (O_NOATIME).
// Returns nothing when the file is not a regular file, cannot be read or is too large, with
// errno telling why: as ReadOnlyFile::open says, or EFBIG for a file over the limit.
[[nodiscard]] std::optional<std::string>
readRegularFile(const std::string& path, std::size_t maxBytes, FinalLink links = FinalLink::Refuse);

// Writes all of `data` to the open file `fd`, again after a short write or an interrupted
// one; false with errno set when the system refuses.
[[nodiscard]] bool writeAll(int fd, std::string_view data);

} // namespace vorsetta
