#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace vorsetta {

// Puts `data` in the file `path` as one atomic change: a new file made beside it in the same
// folder (O_CREAT | O_EXCL | O_NOFOLLOW, so never through a link), written, flushed to the
// disk, then renamed over `path`. Readers see the old content or the new, never a part.
// A regular file at `path` gives its permissions to the new one; a symbolic link there is
// itself replaced and the file it points to is left as it was. Anything else at `path` (a
// folder, a FIFO, a device) is refused, so a name taken by them is not swept away. A new file
// is made with `newMode` less the umask.
// Returns 0, or the errno value of the step that failed; then `path` is as it was before and
// no temporary file is left behind.
[[nodiscard]] int replaceFile(const std::string& path, std::string_view data, mode_t newMode);

} // namespace vorsetta
