#include "model/NameArena.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vorsetta {

NameRef NameArena::store(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("name too long");
    if (text.empty())
        return {};
    if (text.size() > left_) {
        // A name larger than a block gets a block of its own, so no name is ever split.
        const std::size_t size = text.size() > kBlockSize ? text.size() : kBlockSize;
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        cursor_ = blocks_.back().get();
        left_ = size;
        capacity_ += size;
    }
    std::memcpy(cursor_, text.data(), text.size());
    NameRef ref(cursor_, static_cast<std::uint32_t>(text.size()));
    cursor_ += text.size();
    left_ -= text.size();
    return ref;
}

void NameArena::clear() {
    blocks_.clear();
    cursor_ = nullptr;
    left_ = 0;
    capacity_ = 0;
}

} // namespace vorsetta
