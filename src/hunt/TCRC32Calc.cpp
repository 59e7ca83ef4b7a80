#include "hunt/TCRC32Calc.h"

#include "hunt/ECRC32CalcError.h"
#include "hunt/EFileMappingError.h"
#include "hunt/MappedReadGuard.h"
#include "hunt/TFileMapping.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vorsetta {

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320U;
constexpr int kSlices = 16;

using CrcTables = std::array<std::array<std::uint32_t, 256>, kSlices>;

// tables[0] is the standard table; tables[k][n] is the register after n and k zero bytes, so
// sixteen lookups fold sixteen bytes at once.
constexpr CrcTables makeTables() {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1U) != 0 ? (c >> 1) ^ kPolynomial : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < kSlices; ++k)
        for (std::size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFU];
    return tables;
}

constexpr CrcTables kTables = makeTables();

std::uint32_t bytewise(std::uint32_t crc, const unsigned char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i)
        crc = (crc >> 8) ^ kTables[0][(crc ^ p[i]) & 0xFFU];
    return crc;
}

std::uint32_t load32(const unsigned char* p) {
    std::uint32_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t fold(std::uint32_t word, int top) {
    return kTables[static_cast<std::size_t>(top)][word & 0xFFU] ^
           kTables[static_cast<std::size_t>(top - 1)][(word >> 8) & 0xFFU] ^
           kTables[static_cast<std::size_t>(top - 2)][(word >> 16) & 0xFFU] ^
           kTables[static_cast<std::size_t>(top - 3)][word >> 24];
}

std::uint32_t slicing16(std::uint32_t crc, const unsigned char* p, std::size_t len) {
    if constexpr (std::endian::native == std::endian::little) {
        while (len >= 16) {
            crc = fold(load32(p) ^ crc, 15) ^ fold(load32(p + 4), 11) ^ fold(load32(p + 8), 7) ^
                  fold(load32(p + 12), 3);
            p += 16;
            len -= 16;
        }
    }
    return bytewise(crc, p, len);
}

#if defined(__x86_64__)

__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// acc times the two halves of k, folded onto next: moves acc 128 or 512 bits further on.
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldInto(__m128i acc, __m128i next,
                                                                 __m128i k) {
    const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

// Folding with carry-less multiplication (the method of Intel's paper "Fast CRC computation
// for generic polynomials using PCLMULQDQ"). The constants are x^k mod P for the reflected
// polynomial: (x^(4*128+32), x^(4*128-32)) fold 512 bits at a time, (x^(128+32),
// x^(128-32)) fold 128 bits, x^64 folds down to 64 bits, then Barrett reduction with P' and
// mu. Takes at least 64 bytes and a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t
clmulBlocks(std::uint32_t crc, const unsigned char* p, std::size_t len) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    len -= 64;
    while (len >= 64) {
        x1 = foldInto(x1, load(p), k1k2);
        x2 = foldInto(x2, load(p + 16), k1k2);
        x3 = foldInto(x3, load(p + 32), k1k2);
        x4 = foldInto(x4, load(p + 48), k1k2);
        p += 64;
        len -= 64;
    }
    x1 = foldInto(x1, x2, k3k4);
    x1 = foldInto(x1, x3, k3k4);
    x1 = foldInto(x1, x4, k3k4);
    while (len >= 16) {
        x1 = foldInto(x1, load(p), k3k4);
        p += 16;
        len -= 16;
    }

    // 128 bits to 64.
    __m128i x2r = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, low32);
    x1 = _mm_clmulepi64_si128(x1, k5, 0x00);
    x1 = _mm_xor_si128(x1, x2r);

    // Barrett reduction to 32 bits.
    x2r = _mm_and_si128(x1, low32);
    x2r = _mm_clmulepi64_si128(x2r, poly, 0x10);
    x2r = _mm_and_si128(x2r, low32);
    x2r = _mm_clmulepi64_si128(x2r, poly, 0x00);
    x1 = _mm_xor_si128(x1, x2r);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool hasClmul() {
    static const bool supported =
        __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

struct GuardedRead {
    const std::byte* data;
    std::size_t length;
    std::uint32_t crc;
};

} // namespace

std::uint32_t TCRC32Calc::UpdateCRCBytewise(std::uint32_t Crc, const void* Data, std::size_t Len) {
    if (Data == nullptr || Len == 0)
        return Crc;
    return bytewise(Crc, static_cast<const unsigned char*>(Data), Len);
}

std::uint32_t TCRC32Calc::UpdateCRC(std::uint32_t Crc, const void* Data, std::size_t Len) {
    if (Data == nullptr || Len == 0)
        return Crc;
    const auto* p = static_cast<const unsigned char*>(Data);
#if defined(__x86_64__)
    if (Len >= 64 && hasClmul()) {
        const std::size_t blocks = Len & ~std::size_t{15};
        Crc = clmulBlocks(Crc, p, blocks);
        p += blocks;
        Len -= blocks;
    }
#endif
    return slicing16(Crc, p, Len);
}

void TCRC32Calc::setBufferSize(std::int32_t Value) {
    if (Value == FBufferSize || !IsValidBufferSize(Value))
        return;
    FBuffer.reset();
    FBufferSize = Value;
}

std::uint32_t TCRC32Calc::readThroughBuffer(const ReadOnlyFile& stream, std::uint64_t length) {
    if (!FBuffer)
        FBuffer = std::make_unique<std::byte[]>(static_cast<std::size_t>(FBufferSize));
    std::uint32_t crc = kInitial;
    for (std::uint64_t at = 0; at < length;) {
        const std::uint64_t left = length - at;
        const std::size_t n = left < static_cast<std::uint64_t>(FBufferSize)
                                  ? static_cast<std::size_t>(left)
                                  : static_cast<std::size_t>(FBufferSize);
        if (!stream.readAt(at, FBuffer.get(), n))
            throw ECRC32CalcError(kShortened);
        crc = UpdateCRC(crc, FBuffer.get(), n);
        at += n;
    }
    return ~crc;
}

std::uint32_t TCRC32Calc::readThroughMapping(const ReadOnlyFile& stream, std::uint64_t maxBytes) {
    const TFileMapping mapping(&stream);
    const std::size_t length = maxBytes == 0 || mapping.Size() < maxBytes
                                   ? mapping.Size()
                                   : static_cast<std::size_t>(maxBytes);
    mapping.WillReadSequentially(length);
    GuardedRead read{mapping.Memory(), length, kInitial};
    const bool complete = MappedReadGuard::run(
        [](void* context) {
            auto* r = static_cast<GuardedRead*>(context);
            r->crc = UpdateCRC(r->crc, r->data, r->length);
        },
        &read);
    if (!complete)
        throw ECRC32CalcError(kShortened);
    return ~read.crc;
}

std::uint32_t TCRC32Calc::CalcStream(const ReadOnlyFile& Stream, std::uint64_t MaxBytes) {
    const std::uint64_t length =
        MaxBytes == 0 || Stream.size() < MaxBytes ? Stream.size() : MaxBytes;
    // Small reads cost less through the buffer than setting up a mapping. An empty file has
    // nothing to map and fails like the mapping of one does.
    if (length > 0 && length <= static_cast<std::uint64_t>(FBufferSize))
        return readThroughBuffer(Stream, length);
    try {
        return readThroughMapping(Stream, MaxBytes);
    } catch (const EFileMappingError&) {
        // Some file systems (FUSE with direct I/O, a few network ones) or a tight address
        // space refuse the view of a file that reads well: its checksum is still wanted.
        if (length == 0)
            throw;
        return readThroughBuffer(Stream, length);
    }
}

} // namespace vorsetta
