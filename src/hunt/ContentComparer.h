#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vorsetta {

// Proves two files equal by comparing their bytes in full: a checksum only suggests
// equality. Holds its two read buffers for reuse; one object serves one thread.
class ContentComparer {
public:
    static constexpr std::size_t kBlock = std::size_t{64} << 10;

    // True when the regular files at `first` and `second` hold the same bytes. False when
    // either cannot be opened or read to its end, when their sizes differ or both are empty
    // (an empty file has no checksum and is never a duplicate), and when both
    // names lead to the same inode (hard links of one file are not copies of each other:
    // removing one frees nothing).
    [[nodiscard]] bool SameContent(const std::string& first, const std::string& second);

private:
    std::unique_ptr<std::byte[]> buffers_; // two blocks, made on first use
};

} // namespace vorsetta
