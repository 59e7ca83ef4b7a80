#include "hunt/ContentComparer.h"

#include "platform/ReadOnlyFile.h"

#include <cstring>

namespace vorsetta {

ContentComparer::Verdict ContentComparer::Compare(const OpenFile& first, const OpenFile& second) {
    // Files emptied since the scan hold no content to prove equal.
    const ReadOnlyFile* const opened = first();
    if (opened == nullptr || opened->size() == 0)
        return Verdict::FirstUnreadable;
    const ReadOnlyFile& a = *opened;
    const ReadOnlyFile* const other = second();
    if (other == nullptr || other->size() == 0)
        return Verdict::SecondUnreadable;
    const ReadOnlyFile& b = *other;
    if ((a.device() == b.device() && a.inode() == b.inode()) || a.size() != b.size())
        return Verdict::Different;
    if (!buffers_)
        buffers_ = std::make_unique<std::byte[]>(2 * kBlock);
    std::byte* const blockA = buffers_.get();
    std::byte* const blockB = blockA + kBlock;
    // Block by block, so that a difference early in two large files ends the reading early.
    for (std::uint64_t at = 0; at < a.size(); at += kBlock) {
        const std::uint64_t left = a.size() - at;
        const std::size_t n = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
        if (!a.readAt(at, blockA, n))
            return Verdict::FirstUnreadable;
        if (!b.readAt(at, blockB, n))
            return Verdict::SecondUnreadable;
        if (std::memcmp(blockA, blockB, n) != 0)
            return Verdict::Different;
    }
    return Verdict::Same;
}

} // namespace vorsetta
