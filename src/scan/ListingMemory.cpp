#include "scan/ListingMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <thread>

namespace vorsetta::listingMemory {

namespace {

// Sizes of the classes: each about 1.5 times the one before (64, 96, 128, 192, ...), so a
// block wastes a fifth of its room on average.
constexpr std::size_t kClasses = 21;
constexpr std::array<std::size_t, kClasses> kClassSizes = [] {
    std::array<std::size_t, kClasses> sizes{};
    for (std::size_t i = 0; i < kClasses; ++i)
        sizes[i] = (i % 2 == 0 ? 64U : 96U) << (i / 2);
    return sizes;
}();
constexpr std::size_t kLargest = kClassSizes.back(); // 64 KiB

// Blocks of a class are cut from regions mapped for it; the pages of a region are taken from
// the system only when a block on them is first used.
constexpr std::size_t kRegionBytes = std::size_t{4} << 20;

struct FreeBlock {
    FreeBlock* Next;
};

struct Region {
    Region* Next; // at the start of the region itself
};

// The store's lock is held for a few instructions, by many threads at once: with a mutex,
// waiting in the kernel for it made a scan of /usr a fifth slower (0.087 s, not 0.071 s).
class SpinLock {
public:
    void lock() noexcept {
        for (int spins = 0; locked_.exchange(true, std::memory_order_acquire); ++spins) {
            while (locked_.load(std::memory_order_relaxed)) {
                if (++spins > 64) // its holder may have lost its processor
                    std::this_thread::yield();
#if defined(__x86_64__) || defined(__i386__)
                else
                    __builtin_ia32_pause();
#endif
            }
        }
    }
    void unlock() noexcept {
        locked_.store(false, std::memory_order_release);
    }

private:
    std::atomic<bool> locked_{false};
};

void* mapped(std::size_t bytes) {
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

struct SizeClass {
    SpinLock Lock;
    FreeBlock* Free = nullptr;
    Region* Regions = nullptr;
    char* Cut = nullptr; // the unused rest of the newest region
    char* End = nullptr;
    std::size_t Used = 0; // blocks in use
};

std::size_t pageRounded(std::size_t bytes) {
    constexpr std::size_t kPage = 4096;
    return (bytes + kPage - 1) / kPage * kPage;
}

std::array<SizeClass, kClasses>& classes() {
    static std::array<SizeClass, kClasses> all;
    return all;
}

std::atomic<std::size_t> largeInUse{0};

std::size_t classOf(std::size_t bytes) {
    return static_cast<std::size_t>(
        std::lower_bound(kClassSizes.begin(), kClassSizes.end(), bytes) - kClassSizes.begin());
}

} // namespace

void* allocate(std::size_t bytes) {
    if (bytes > kLargest) {
        void* block = mapped(pageRounded(bytes));
        largeInUse.fetch_add(bytes, std::memory_order_relaxed);
        return block;
    }
    const std::size_t index = classOf(bytes);
    const std::size_t size = kClassSizes[index];
    SizeClass& sizeClass = classes()[index];
    const std::lock_guard guard(sizeClass.Lock);
    if (FreeBlock* block = sizeClass.Free) {
        sizeClass.Free = block->Next;
        ++sizeClass.Used;
        return block;
    }
    if (static_cast<std::size_t>(sizeClass.End - sizeClass.Cut) < size) {
        auto* region = static_cast<Region*>(mapped(kRegionBytes));
        region->Next = sizeClass.Regions;
        sizeClass.Regions = region;
        // The region's head is a block of its own, so that every block lies a multiple of
        // its size (of 32 bytes) past the page the region begins at.
        sizeClass.Cut = reinterpret_cast<char*>(region) + size;
        sizeClass.End = reinterpret_cast<char*>(region) + kRegionBytes;
    }
    void* block = sizeClass.Cut;
    sizeClass.Cut += size;
    ++sizeClass.Used;
    return block;
}

void deallocate(void* block, std::size_t bytes) noexcept {
    if (block == nullptr)
        return;
    if (bytes > kLargest) {
        ::munmap(block, pageRounded(bytes));
        largeInUse.fetch_sub(bytes, std::memory_order_relaxed);
        return;
    }
    SizeClass& sizeClass = classes()[classOf(bytes)];
    const std::lock_guard guard(sizeClass.Lock);
    --sizeClass.Used;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = sizeClass.Free;
    sizeClass.Free = freed;
}

void trim() noexcept {
    std::array<std::unique_lock<SpinLock>, kClasses> guards;
    for (std::size_t i = 0; i < kClasses; ++i)
        guards[i] = std::unique_lock(classes()[i].Lock);
    if (std::any_of(classes().begin(), classes().end(),
                    [](const SizeClass& sizeClass) { return sizeClass.Used > 0; }))
        return;
    for (SizeClass& sizeClass : classes()) {
        for (Region* region = sizeClass.Regions; region != nullptr;) {
            Region* next = region->Next;
            ::munmap(region, kRegionBytes);
            region = next;
        }
        sizeClass.Free = nullptr;
        sizeClass.Regions = nullptr;
        sizeClass.Cut = nullptr;
        sizeClass.End = nullptr;
    }
}

std::size_t inUse() noexcept {
    std::size_t bytes = largeInUse.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < kClasses; ++i) {
        const std::lock_guard guard(classes()[i].Lock);
        bytes += classes()[i].Used * kClassSizes[i];
    }
    return bytes;
}

} // namespace vorsetta::listingMemory
