/*
 * Reallocates a text that has outgrown its room, which makes pointers from earlier room() or
 * view() calls invalid.
 */
#include "cli/TextBuffer.h"

#include <algorithm>

namespace vorsetta {

void TextBuffer::grow(std::size_t bytes) {
    const std::size_t capacity = std::max({size_ + bytes, 2 * capacity_, std::size_t{4096}});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

} // namespace vorsetta
