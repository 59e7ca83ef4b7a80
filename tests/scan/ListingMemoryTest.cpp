#include "scan/ListingMemory.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace vorsetta {
namespace {

// Blocks that threads allocate and another thread frees go back to one store: a thread that
// allocates as much again gets the same blocks, rather than the store growing by what each
// thread once held. A block too big for the classes is mapped for itself.
TEST(ListingMemory, BlocksFreedOnAnotherThreadServeEveryThread) {
    listingMemory::trim();
    const std::vector<std::size_t> sizes = {1, 64, 65, 100, 700, 4000, 65536, 65537, 300000};
    const auto allocateAll = [&sizes](std::vector<void*>& blocks) {
        for (int round = 0; round < 50; ++round)
            for (const std::size_t size : sizes)
                blocks.push_back(listingMemory::allocate(size));
    };
    std::vector<void*> first;
    std::jthread([&] { allocateAll(first); }).join();
    std::size_t expected = 0;
    for (int round = 0; round < 50; ++round)
        for (const std::size_t size : sizes)
            expected += size;
    EXPECT_GE(listingMemory::inUse(), expected);
    const auto freeAll = [&sizes](const std::vector<void*>& blocks) {
        for (std::size_t i = 0; i < blocks.size(); ++i)
            listingMemory::deallocate(blocks[i], sizes[i % sizes.size()]);
    };
    freeAll(first);
    EXPECT_EQ(listingMemory::inUse(), 0U);

    std::vector<void*> second;
    std::jthread([&] { allocateAll(second); }).join();
    std::set<void*> reused;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (sizes[i % sizes.size()] <= 65536)
            reused.insert(first[i]);
    for (std::size_t i = 0; i < second.size(); ++i) {
        if (sizes[i % sizes.size()] <= 65536) {
            EXPECT_TRUE(reused.contains(second[i])) << "a block of " << sizes[i % sizes.size()];
        }
    }
    freeAll(second);
    listingMemory::trim();
    EXPECT_EQ(listingMemory::inUse(), 0U);
}

} // namespace
} // namespace vorsetta
