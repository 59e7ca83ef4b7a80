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

    enum class Verdict {
        Same,
        Different,
        // The file cannot be opened or read to its end, or is empty (emptied since the scan:
        // an empty file has no checksum and is never a duplicate); the other was not judged.
        FirstUnreadable,
        SecondUnreadable,
    };

    // Whether the regular files at `first` and `second` hold the same bytes, `first` opened
    // and read first. Different when their sizes differ, and when both names lead to the
    // same inode (hard links of one file are not copies of each other: removing one frees
    // nothing).
    [[nodiscard]] Verdict Compare(const std::string& first, const std::string& second);

private:
    std::unique_ptr<std::byte[]> buffers_; // two blocks, made on first use
};

} // namespace vorsetta
