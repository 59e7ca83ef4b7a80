#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vorsetta {

// Makes the pieces [0, count) of a text on up to `threads` worker threads, `make(k, text)`
// appending piece k to the empty `text`, and hands each to `take` on the calling thread in
// order of k as soon as it and those before it are made. At most two pieces per thread are
// held at once, so a text of any length costs little memory. `make` must be safe to run for
// different pieces at once. With one thread or one piece everything runs on the calling
// thread. An exception from `make` or `take` stops the work and comes out of the call.
void makeInOrder(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t, std::string&)>& make,
                 const std::function<void(const std::string&)>& take);

} // namespace vorsetta
