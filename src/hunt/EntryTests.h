#pragma once

#include "model/Slices.h"
#include "model/TFileInfo.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorsetta {

// An allocator whose vectors leave new elements of a plain type unwritten when resized, for
// arrays of a million entries that threads then fill: zeroing them first, on one thread,
// would cost about as much as filling them.
template <class T> class FillLater : public std::allocator<T> {
public:
    using value_type = T;
    template <class U> struct rebind { using other = FillLater<U>; };
    FillLater() = default;
    template <class U> FillLater(const FillLater<U>&) noexcept {}

    template <class U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};
template <class T> using FilledLater = std::vector<T, FillLater<T>>;

// The results of a test of every entry of `files`, one byte each, worked out in slices on
// several threads, each with a test of its own that `makeTest()` makes (it may remember what
// it learnt of folders): a phase's walk, which must go in order and pump the window before
// each entry, then only adds what was found. The test must read nothing that changes meanwhile.
template <class MakeTest>
FilledLater<std::uint8_t> testEntries(const std::vector<TFileInfo*>& files,
                                      const MakeTest& makeTest) {
    constexpr std::size_t kParallelEntries = 50000;
    FilledLater<std::uint8_t> results(files.size());
    inSlices(files.size(), threadsFor(files.size(), kParallelEntries),
             [&](std::size_t first, std::size_t last) {
                 auto test = makeTest();
                 for (std::size_t i = first; i < last; ++i)
                     results[i] = test(*files[i]);
             });
    return results;
}

} // namespace vorsetta
