#pragma once

#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>

namespace vorsetta {

// The CRC-32 of IEEE 802.3 and ZIP: reflected polynomial 0xEDB88320, register started at
// 0xFFFFFFFF, the final value complemented. The byte-at-a-time table step defines it; the
// fast paths (carry-less multiplication where the processor has it, slicing tables
// elsewhere) give the same value for every input.
class TCRC32Calc {
public:
    static constexpr std::uint32_t kInitial = 0xFFFFFFFFU;

    // CRC-32 of the first `MaxBytes` bytes of the open file `Stream` (all of it when MaxBytes
    // is 0 or the file is shorter), read through a mapping of the file. Throws
    // EFileMappingError when the file cannot be mapped (an empty file cannot) or shrinks
    // while it is read.
    [[nodiscard]] static std::uint32_t CalcStream(const ReadOnlyFile& Stream,
                                                  std::uint64_t MaxBytes);

    // Folds `Len` bytes at `Data` into the register `Crc` and returns it, not complemented.
    // Returns Crc unchanged when Data is null or Len is 0.
    [[nodiscard]] static std::uint32_t UpdateCRC(std::uint32_t Crc, const void* Data,
                                                 std::size_t Len);

    // The finished CRC-32 of a block of memory.
    [[nodiscard]] static std::uint32_t Checksum(const void* Data, std::size_t Len) {
        return ~UpdateCRC(kInitial, Data, Len);
    }

    // The reference definition, one byte at a time (the fast paths are tested against it).
    [[nodiscard]] static std::uint32_t UpdateCRCBytewise(std::uint32_t Crc, const void* Data,
                                                         std::size_t Len);
};

} // namespace vorsetta
