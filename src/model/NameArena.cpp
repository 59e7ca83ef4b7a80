/*
 * Packs names one after another into blocks by moving a cursor: store gets its bytes from room,
 * copies the text and returns its address and length as a NameRef. Blocks keep their place when
 * more are added, so earlier references stay valid until clear or the arena's end.
 */
#include "model/NameArena.h"

#include <stdexcept>

namespace vorsetta {

char* NameArena::room(std::size_t bytes) {
    if (bytes > left_) {
        // A name larger than a block gets a block of its own, so no name is ever split.
        const std::size_t size = bytes > kBlockSize ? bytes : kBlockSize;
        // What was left of the previous block stays unused.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        cursor_ = blocks_.back().get();
        left_ = size;
        capacity_ += size;
    }
    char* at = cursor_;
    cursor_ += bytes;
    left_ -= bytes;
    return at;
}

NameRef NameArena::store(std::string_view text) {
    if (text.empty())
        return {};
    const bool isLong = text.size() >= NameRef::kLongName;
    const std::size_t header = isLong ? sizeof(std::size_t) : 0;
    char* at = room(header + text.size());
    if (reinterpret_cast<std::uintptr_t>(at + header + text.size()) >> NameRef::kAddressBits != 0)
        throw std::length_error("name stored beyond the addresses a name reference holds");
    if (isLong) {
        const std::size_t length = text.size();
        // Copied bytewise because names are packed without alignment.
        std::memcpy(at, &length, sizeof length);
    }
    std::memcpy(at + header, text.data(), text.size());
    return {at, isLong ? NameRef::kLongName : text.size()};
}

void NameArena::clear() {
    blocks_.clear();
    cursor_ = nullptr;
    left_ = 0;
    capacity_ = 0;
}

} // namespace vorsetta
