#pragma once

#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vorsetta {

// The CRC-32 of IEEE 802.3 and ZIP: reflected polynomial 0xEDB88320, register started at
// 0xFFFFFFFF, the final value complemented. The byte-at-a-time table step defines it; the
// fast paths (carry-less multiplication where the processor has it, slicing tables
// elsewhere) give the same value for every input.
//
// One object serves one thread: it owns a work buffer.
class TCRC32Calc {
public:
    static constexpr std::uint32_t kInitial = 0xFFFFFFFFU;
    static constexpr std::int32_t kDefaultBufferSize = 4096;
    static constexpr const char* kShortened = "The file was shortened while it was read";

    TCRC32Calc() = default;
    TCRC32Calc(const TCRC32Calc&) = delete;
    TCRC32Calc& operator=(const TCRC32Calc&) = delete;

    // Files of up to BufferSize bytes to read are read into the buffer in one go; longer
    // reads go through a mapping of the file, which costs more to set up but nothing per
    // byte, or through the buffer block by block where the system refuses the mapping. Setting a
    // size outside 4096..1048576, or the current one, changes nothing.
    [[nodiscard]] std::int32_t BufferSize() const { return FBufferSize; }
    void setBufferSize(std::int32_t Value);
    [[nodiscard]] static constexpr bool IsValidBufferSize(std::int32_t Value) {
        return Value >= 4096 && Value <= 1048576;
    }

    // CRC-32 of the first `MaxBytes` bytes of the open file `Stream` (all of it when MaxBytes
    // is 0 or the file is shorter). Throws EFileMappingError for an empty file (there is
    // nothing to map), ECRC32CalcError when the file is shortened while it is read.
    [[nodiscard]] std::uint32_t CalcStream(const ReadOnlyFile& Stream, std::uint64_t MaxBytes);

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

private:
    // Reads `length` bytes through the buffer, one buffer's worth at a time.
    [[nodiscard]] std::uint32_t readThroughBuffer(const ReadOnlyFile& stream, std::uint64_t length);
    [[nodiscard]] static std::uint32_t readThroughMapping(const ReadOnlyFile& stream,
                                                          std::uint64_t maxBytes);

    std::int32_t FBufferSize = kDefaultBufferSize;
    std::unique_ptr<std::byte[]> FBuffer; // made on first use
};

} // namespace vorsetta
