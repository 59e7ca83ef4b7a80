#include "hunt/TFileMapping.h"

#include "hunt/EFileMappingError.h"

#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>

namespace vorsetta {

TFileMapping::TFileMapping(const ReadOnlyFile* stream) {
    if (stream == nullptr || !stream->isOpen())
        throw EFileMappingError(kInvalidParameters);
    // Measure the file now: it may have grown or shrunk since it was opened.
    struct stat info {};
    if (::fstat(stream->handle(), &info) != 0 || info.st_size <= 0 ||
        static_cast<std::uint64_t>(info.st_size) > std::numeric_limits<std::size_t>::max())
        throw EFileMappingError(kCannotCreate);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, stream->handle(), 0);
    if (view == MAP_FAILED)
        throw EFileMappingError(kCannotMap);
    FMemory = static_cast<const std::byte*>(view);
    FSize = size;
}

TFileMapping::~TFileMapping() {
    // munmap fails only for a range that was never mapped, which cannot happen here.
    ::munmap(const_cast<std::byte*>(FMemory), FSize);
}

void TFileMapping::WillReadSequentially(std::size_t bytes) const {
    const std::size_t length = bytes < FSize ? bytes : FSize;
    // Only advice (two separate values, not flags): reading is correct without it.
    auto* start = const_cast<std::byte*>(FMemory);
    ::madvise(start, length, MADV_SEQUENTIAL);
    ::madvise(start, length, MADV_WILLNEED);
}

} // namespace vorsetta
