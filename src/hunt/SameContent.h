#pragma once

#include <string>

namespace vorsetta {

// True when the regular files at `first` and `second` hold the same bytes, compared in full:
// a checksum only suggests equality, this proves it. False when either cannot be opened or
// read, when their sizes differ, and when both names lead to the same inode (hard links of
// one file are not copies of each other: removing one frees nothing).
[[nodiscard]] bool SameContent(const std::string& first, const std::string& second);

} // namespace vorsetta
