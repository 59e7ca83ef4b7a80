#pragma once

#include "cli/TextBuffer.h"

#include <cstddef>
#include <functional>

namespace vorsetta {

// Makes the pieces [0, count) of a text on the calling thread and up to `threads` - 1 more,
// `make(k, text)` appending piece k to the empty `text`, and hands each to `take` in order of
// k, as soon as it and those before it are made. At most two pieces per thread are held at
// once, so a text of any length costs little memory. `make` must be safe to run for
// different pieces at once; `take` runs on any of the threads, but never on two at once, each
// call seeing what the ones before it did. An exception from `make` or `take` stops the work
// and comes out of the call.
void makeInOrder(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t, TextBuffer&)>& make,
                 const std::function<void(const TextBuffer&)>& take);

} // namespace vorsetta
