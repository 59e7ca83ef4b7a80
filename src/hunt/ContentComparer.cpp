#include "hunt/ContentComparer.h"

#include "platform/ReadOnlyFile.h"

#include <cstring>

namespace vorsetta {

bool ContentComparer::SameContent(const std::string& first, const std::string& second) {
    ReadOnlyFile a;
    ReadOnlyFile b;
    if (!a.open(first) || !b.open(second))
        return false;
    // Files emptied since the scan hold no content to prove equal.
    if ((a.device() == b.device() && a.inode() == b.inode()) || a.size() != b.size() ||
        a.size() == 0)
        return false;
    if (!buffers_)
        buffers_ = std::make_unique<std::byte[]>(2 * kBlock);
    std::byte* const blockA = buffers_.get();
    std::byte* const blockB = blockA + kBlock;
    // Block by block, so that a difference early in two large files ends the reading early.
    for (std::uint64_t at = 0; at < a.size(); at += kBlock) {
        const std::uint64_t left = a.size() - at;
        const std::size_t n = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
        if (!a.readAt(at, blockA, n) || !b.readAt(at, blockB, n) ||
            std::memcmp(blockA, blockB, n) != 0)
            return false;
    }
    return true;
}

} // namespace vorsetta
