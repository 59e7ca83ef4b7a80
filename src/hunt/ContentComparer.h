#pragma once

#include "hunt/ListedFileOpener.h"
#include "model/TFileInfo.h"

#include <cstddef>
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

    // Whether the listed regular files `first` and `second` hold the same bytes, `first`
    // opened and read first, each opened with `opener`. Different when their sizes differ,
    // and when both names lead to the same inode (hard links of one file are not copies of
    // each other: removing one frees nothing).
    [[nodiscard]] Verdict Compare(const ListedFileOpener& opener, const TFileInfo& first,
                                  const TFileInfo& second);

private:
    std::unique_ptr<std::byte[]> buffers_; // two blocks, made on first use
};

} // namespace vorsetta
