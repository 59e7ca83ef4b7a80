#pragma once

#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <functional>
#include <memory>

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

    // Gives a file open for reading, or nothing when it cannot be opened.
    using OpenFile = std::function<const ReadOnlyFile*()>;

    // Whether the regular files `first` and `second` open hold the same bytes, `first` opened
    // and read first. Different when their sizes differ, and when both lead to the same inode
    // (hard links of one file are not copies of each other: removing one frees nothing).
    [[nodiscard]] Verdict Compare(const OpenFile& first, const OpenFile& second);

private:
    std::unique_ptr<std::byte[]> buffers_; // two blocks, made on first use
};

} // namespace vorsetta
