#pragma once

#include "model/TFileInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vorsetta {

// The file records of one folder, in listing order. A scan gives every folder its records
// side by side in the model's pool, so the list is only where they start and how many there
// are: a model of millions of files holds no pointer per file for it. Once the list is
// changed any other way (a record moved in or taken out) it keeps its own array of pointers.
// Elements are read as TFileInfo*, like those of a std::vector<TFileInfo*>.
class FileList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TFileInfo*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TFileInfo*;

        const_iterator() = default;
        TFileInfo* operator*() const { return pointers_ != nullptr ? *pointers_ : record_; }
        const_iterator& operator++() {
            if (pointers_ != nullptr)
                ++pointers_;
            else
                ++record_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class FileList;
        const_iterator(TFileInfo* record, TFileInfo* const* pointers)
            : record_(record), pointers_(pointers) {}

        TFileInfo* record_ = nullptr;
        TFileInfo* const* pointers_ = nullptr;
    };
    using iterator = const_iterator;

    FileList() = default;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;
    FileList(FileList&& other) noexcept { take(other); }
    FileList& operator=(FileList&& other) noexcept {
        if (this != &other) {
            free();
            take(other);
        }
        return *this;
    }
    ~FileList() { free(); }

    [[nodiscard]] std::size_t size() const { return spilled() ? pointers_->size() : size_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] TFileInfo* operator[](std::size_t i) const;
    [[nodiscard]] const_iterator begin() const;
    [[nodiscard]] const_iterator end() const;

    // Appends a record that is not the next one of the list's room (one moved in from
    // another folder).
    void push_back(TFileInfo* file);
    // Takes out every record for which `drop` is true, keeping the order of the others.
    template <class Drop> void eraseIf(Drop drop) {
        spill();
        std::erase_if(*pointers_, drop);
    }

    // For the model, which owns the records. Gives an empty list `room` records side by side
    // from `first` on, which takeRoom() hands out in turn.
    void giveRoom(TFileInfo* first, std::uint32_t room);
    // The place of the list's next record in its room (it then belongs to the list), or
    // null when the room is used up or the list keeps its own pointers.
    [[nodiscard]] TFileInfo* takeRoom();
    // Takes the record at `next` in as the list's next one when its room is used up and ends
    // right there (or it has none yet), so that it stays one room; false otherwise.
    [[nodiscard]] bool takeNext(TFileInfo* next);

    // Heap bytes of the list's own pointers (for memory accounting).
    [[nodiscard]] std::size_t heapBytes() const {
        return spilled() ? pointers_->capacity() * sizeof(TFileInfo*) : 0;
    }

    friend bool operator==(const FileList& list, const std::vector<TFileInfo*>& files) {
        return list.size() == files.size() && std::equal(files.begin(), files.end(), list.begin());
    }

private:
    static constexpr std::uint32_t kSpilled = 0xFFFFFFFF;

    [[nodiscard]] bool spilled() const { return room_ == kSpilled; }
    // Makes the list keep its own pointers.
    void spill();
    void take(FileList& other);
    void free();

    union {
        TFileInfo* records_ = nullptr;      // the room, while the list is one
        std::vector<TFileInfo*>* pointers_; // once spilled
    };
    std::uint32_t size_ = 0;
    std::uint32_t room_ = 0; // kSpilled: pointers_ holds the list
};

} // namespace vorsetta
