/*
 * Settles what it can from the two open files' identity and size, then compares the rest through
 * memory mappings. Comparison carries the mapped addresses into the guarded callback and its
 * verdict back out. A failed open, mapping or read gives the same false as differing bytes.
 */
#include "hunt/SameContent.h"

#include "hunt/EFileMappingError.h"
#include "hunt/MappedReadGuard.h"
#include "hunt/TFileMapping.h"
#include "platform/ReadOnlyFile.h"

#include <cstring>

namespace vorsetta {

namespace {

struct Comparison {
    const std::byte* first;
    const std::byte* second;
    std::size_t length;
    bool equal;
};

void compareMapped(void* context) {
    auto* c = static_cast<Comparison*>(context);
    // Block by block, so that a difference early in two large files ends the reading early.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    for (std::size_t at = 0; at < c->length; at += kBlock) {
        // The last block is cut to what remains: 2.5 MiB is compared as 1, 1 and 0.5 MiB.
        const std::size_t n = c->length - at < kBlock ? c->length - at : kBlock;
        if (std::memcmp(c->first + at, c->second + at, n) != 0)
            return;
    }
    c->equal = true;
}

} // namespace

bool SameContent(const std::string& first, const std::string& second) {
    ReadOnlyFile a;
    ReadOnlyFile b;
    if (!a.open(first) || !b.open(second))
        return false;
    if (a.device() == b.device() && a.inode() == b.inode())
        return false;
    if (a.size() != b.size())
        return false;
    // Must precede the mapping, which fails for an empty file.
    if (a.size() == 0)
        return true;
    try {
        const TFileMapping mapA(&a);
        const TFileMapping mapB(&b);
        // The single length passed below must hold for both views.
        if (mapA.Size() != mapB.Size())
            return false;
        mapA.WillReadSequentially(mapA.Size());
        mapB.WillReadSequentially(mapB.Size());
        Comparison comparison{mapA.Memory(), mapB.Memory(), mapA.Size(), false};
        return MappedReadGuard::run(compareMapped, &comparison) && comparison.equal;
    } catch (const EFileMappingError&) {
        return false;
    }
}

} // namespace vorsetta
