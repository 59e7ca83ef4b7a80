#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vorsetta {

// A file name held in a NameArena: the bytes exactly as the kernel gave them, not
// necessarily valid UTF-8 and not terminated. Cheap to copy; valid as long as the arena.
class NameRef {
public:
    NameRef() = default;
    NameRef(const char* data, std::uint32_t length) : data_(data), length_(length) {}

    [[nodiscard]] std::string_view view() const { return {data_, length_}; }
    [[nodiscard]] std::uint32_t size() const { return length_; }
    [[nodiscard]] bool empty() const { return length_ == 0; }
    operator std::string_view() const { return view(); }
    friend bool operator==(NameRef a, NameRef b) { return a.view() == b.view(); }

private:
    const char* data_ = "";
    std::uint32_t length_ = 0;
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

    // Copies `text` into the arena and returns a reference to the copy.
    NameRef store(std::string_view text);

    // Bytes held in blocks (for memory accounting in benchmarks and tests).
    [[nodiscard]] std::size_t capacityBytes() const { return capacity_; }

    void clear();

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vorsetta
