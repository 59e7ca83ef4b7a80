// The checksum in bytes per second: the fast path the hunt uses, the byte-at-a-time
// definition it is tested against, and whole files through CRCFile (hot cache).
#include "hunt/CRCFile.h"
#include "hunt/TCRC32Calc.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The fixed seed 42 gives the same bytes on every run, so timings of two runs compare like with
// like. Each byte is the low eight bits of one 64-bit draw.
std::vector<unsigned char> randomBytes(std::size_t n) {
    std::mt19937_64 random(42);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

// The data is made before the loop, so making it is not timed. DoNotOptimize keeps the result in
// use; without it the compiler could drop a call whose value nobody reads.
void UpdateCRC(benchmark::State& state) {
    const auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorsetta::TCRC32Calc::UpdateCRC(0xFFFFFFFFU, data.data(), data.size()));
    // Bytes over all rounds, which the library turns into a rate: 1000 rounds of 4096 count as
    // 4,096,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(UpdateCRC)->Arg(64)->Arg(4096)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20);

void UpdateCRCBytewise(benchmark::State& state) {
    const auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorsetta::TCRC32Calc::UpdateCRCBytewise(0xFFFFFFFFU, data.data(), data.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(UpdateCRCBytewise)->Arg(4096)->Arg(1 << 20);

// A file in the page cache: open, map, checksum, unmap, close; arg 0 is the quick checksum.
void CRCFileHot(benchmark::State& state) {
    const std::size_t size = std::size_t{64} << 20;
    // mkstemp writes the name it chose over the X's, so this must be a writable array; CRCFile and
    // unlink then use that name.
    char path[] = "/tmp/vorsetta-crc-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    const auto data = randomBytes(size);
    if (fd < 0 || ::write(fd, data.data(), size) != static_cast<ssize_t>(size)) {
        state.SkipWithError("cannot write the test file");
        return;
    }
    ::close(fd);
    const auto maxBytes = static_cast<std::uint64_t>(state.range(0));
    vorsetta::TCRC32Calc calc;
    for (auto _ : state)
        benchmark::DoNotOptimize(vorsetta::CRCFile(calc, path, maxBytes));
    ::unlink(path);
    // An argument of 0 sets no limit, so each round counts the full 67,108,864 bytes; with 4096 it
    // counts only those.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(maxBytes == 0 ? size : maxBytes));
}
BENCHMARK(CRCFileHot)->Arg(4096)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
