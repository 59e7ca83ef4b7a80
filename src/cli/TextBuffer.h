#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace vorsetta {

// A text that grows at its end, for output made in large amounts. Unlike std::string it does
// not clear the room it makes, which for records of a few hundred bytes costs as much as
// writing them.
class TextBuffer {
public:
    // Room for `bytes` more bytes at the end: write at most that many there, then commit()
    // where they end.
    [[nodiscard]] char* room(std::size_t bytes) {
        if (capacity_ - size_ < bytes)
            grow(bytes);
        return data_.get() + size_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    // Appends what `put(at)` writes, given room for `bound` bytes.
    template <class Put> void append(std::size_t bound, const Put& put) {
        commit(put(room(bound)));
    }
    void append(std::string_view text) {
        char* at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        commit(at + text.size());
    }
    TextBuffer& operator+=(char ch) {
        char* at = room(1);
        *at = ch;
        commit(at + 1);
        return *this;
    }

    [[nodiscard]] std::string_view view() const { return {data_.get(), size_}; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    // Empties the text and keeps its room.
    void clear() { size_ = 0; }

private:
    // Makes room for at least `bytes` more, doubling the room so that appends cost little.
    void grow(std::size_t bytes);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vorsetta
