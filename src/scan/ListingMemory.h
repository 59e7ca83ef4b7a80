#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorsetta {

// The memory of the listings a scan holds between the threads that read them and the walk
// that uses them. The walk frees on its thread what the workers allocated on theirs; from
// the C library's heaps that memory would stay with each worker's heap at its high-water
// mark, so the scan would keep the sum of the workers' peaks. Here every thread takes its
// blocks from one store and gives them back to it, so what stays is what was in use at once.
// Blocks are recycled by size class. A block beyond the largest class (64 KiB: a chunk of
// the listing of a big folder) is mapped for itself and unmapped when freed, so that the walk
// gives its pages back as it goes through the folder.
namespace listingMemory {

void* allocate(std::size_t bytes);
void deallocate(void* block, std::size_t bytes) noexcept;
// Gives the store's memory back to the system, when no block of it is in use.
void trim() noexcept;
// Bytes of the store's blocks in use now (those mapped for themselves included), for tests.
[[nodiscard]] std::size_t inUse() noexcept;

} // namespace listingMemory

template <typename T> struct ListingAllocator {
    using value_type = T;
    ListingAllocator() = default;
    template <typename U> ListingAllocator(const ListingAllocator<U>& /*other*/) noexcept {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(listingMemory::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        listingMemory::deallocate(block, count * sizeof(T));
    }
    template <typename U> bool operator==(const ListingAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

template <typename T> using ListingVector = std::vector<T, ListingAllocator<T>>;
using ListingString = std::basic_string<char, std::char_traits<char>, ListingAllocator<char>>;

} // namespace vorsetta
