#pragma once

#include <optional>
#include <string>

namespace vorsetta {

// The folder `path` names, made absolute and free of symbolic links, as a folder named on a
// command line is scanned; nothing when `path` names no existing folder.
[[nodiscard]] std::optional<std::string> realFolder(const std::string& path);

} // namespace vorsetta
