#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace vorsetta {

// A file name held in a NameArena: the bytes exactly as the kernel gave them, not
// necessarily valid UTF-8 and not terminated. Cheap to copy; valid as long as the arena.
// Eight bytes, as a model holds one per file: the address of the bytes in the low 48 bits
// (all a user-space address takes on this platform) and the length in the high 16. A name
// of kLongName bytes or more (only a root's path can be that long) keeps its length in the
// arena, in front of its bytes.
class NameRef {
public:
    NameRef() : NameRef(kNoBytes, 0) {}

    [[nodiscard]] std::string_view view() const {
        const char* data = address();
        std::size_t length = packed_ >> kAddressBits;
        if (length == kLongName) {
            std::memcpy(&length, data, sizeof length);
            data += sizeof length;
        }
        return {data, length};
    }
    [[nodiscard]] std::uint32_t size() const { return static_cast<std::uint32_t>(view().size()); }
    [[nodiscard]] bool empty() const { return packed_ >> kAddressBits == 0; }
    operator std::string_view() const { return view(); }
    friend bool operator==(NameRef a, NameRef b) { return a.view() == b.view(); }

private:
    friend class NameArena;
    static constexpr int kAddressBits = 48;
    static constexpr std::size_t kLongName = 0xFFFF;
    static constexpr char kNoBytes[1] = "";

    // `length` below kLongName, or kLongName with the length stored at `data`.
    NameRef(const char* data, std::size_t length)
        : packed_(reinterpret_cast<std::uintptr_t>(data) | static_cast<std::uint64_t>(length)
                                                               << kAddressBits) {}

    [[nodiscard]] const char* address() const {
        return reinterpret_cast<const char*>(
            static_cast<std::uintptr_t>(packed_ & ((std::uint64_t{1} << kAddressBits) - 1)));
    }

    std::uint64_t packed_;
};

// Stores many short strings in large blocks, so a file name costs its bytes and no heap
// allocation of its own. Strings are never freed one by one: the arena goes as a whole
// when the model is released.
class NameArena {
public:
    NameArena() = default;
    NameArena(const NameArena&) = delete;
    NameArena& operator=(const NameArena&) = delete;
    NameArena(NameArena&&) = default;
    NameArena& operator=(NameArena&&) = default;

    // Copies `text` into the arena and returns a reference to the copy. Throws
    // std::length_error when the copy lies at an address a NameRef cannot hold.
    NameRef store(std::string_view text);

    // Bytes held in blocks (for memory accounting in benchmarks and tests).
    [[nodiscard]] std::size_t capacityBytes() const { return capacity_; }

    void clear();

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    // Room for `bytes` in the current block, or in a new one.
    char* room(std::size_t bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vorsetta
