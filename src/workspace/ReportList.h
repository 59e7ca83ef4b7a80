#pragma once

#include "workspace/LiveRowCounter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace vorsetta {

struct TFileInfo;

// The rows of one report list (the Files page and the result pages): one file per row, with
// its mark and, in the duplicates list, its group number. The list does not own the files.
// A file has at most one row per list.
//
// Filling is a plain append. Finding a file's row and removing rows cost O(log n): removed
// rows stay in place as gaps, counted by a LiveRowCounter, and are squeezed out only when
// they outnumber the live ones, so deleting thousands of files from a list of 100,000 rows
// never moves the whole list per file.
class ReportList {
public:
    struct Row {
        TFileInfo* File = nullptr;
        std::int32_t GroupNumber = 0; // shown before the name; 0 for none
        bool Marked = false;          // the row carries the mark image
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row*;
        using reference = const Row&;

        const_iterator() = default;
        const_iterator(const Row* at, const Row* end) : at_(at), end_(end) { skipGaps(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++() {
            ++at_;
            skipGaps();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at_ == b.at_;
        }

    private:
        void skipGaps() {
            while (at_ != end_ && at_->File == nullptr)
                ++at_;
        }
        const Row* at_ = nullptr;
        const Row* end_ = nullptr;
    };

    void clear();
    void reserve(std::size_t rows) { rows_.reserve(rows); }
    // As reserve(), with the room written once: the rows then land in memory the process
    // already holds, instead of waiting on the kernel as each page is first touched (which
    // may mean reclaiming memory first).
    void reserveTouched(std::size_t rows);
    [[nodiscard]] std::size_t capacity() const { return rows_.capacity(); }

    // Appends an unmarked row for `file`.
    void add(TFileInfo* file, std::int32_t groupNumber = 0);

    [[nodiscard]] std::size_t size() const { return rows_.size() - dead_; }
    [[nodiscard]] bool empty() const { return size() == 0; }

    // Row `index` in list order; index must be below size().
    [[nodiscard]] const Row& operator[](std::size_t index) const { return rows_[slotOf(index)]; }
    void setMarked(std::size_t index, bool marked) { rows_[slotOf(index)].Marked = marked; }

    // The position of `file`'s row, or -1 when it has none.
    [[nodiscard]] std::ptrdiff_t indexOf(const TFileInfo* file) const;
    [[nodiscard]] bool contains(const TFileInfo* file) const { return indexOf(file) >= 0; }

    // Removes `file`'s row; returns false when it had none.
    bool remove(const TFileInfo* file);
    void removeAt(std::size_t index);
    // Removes every row for which `doomed` holds, in one pass; returns how many went.
    std::size_t removeIf(const std::function<bool(const Row&)>& doomed);

    // Reorders the rows with the strict weak order `less`; rows that compare equal keep their
    // relative order.
    void sort(const std::function<bool(const Row&, const Row&)>& less);
    // Puts the rows in the order `order` gives: row i of the result is the row that was at
    // position order[i]. `order` must be a permutation of 0 .. size() - 1. The rows move in
    // place, so a big list is not held twice.
    void reorder(std::vector<std::uint32_t> order);

    [[nodiscard]] const_iterator begin() const {
        return {rows_.data(), rows_.data() + rows_.size()};
    }
    [[nodiscard]] const_iterator end() const {
        return {rows_.data() + rows_.size(), rows_.data() + rows_.size()};
    }

    // The files of the rows, in list order.
    [[nodiscard]] std::vector<TFileInfo*> files() const;

private:
    [[nodiscard]] std::size_t slotOf(std::size_t index) const {
        return dead_ == 0 ? index : live_.select(index);
    }
    void killSlot(std::size_t slot);
    void compact();
    void buildIndex() const;

    std::vector<Row> rows_; // rows in order; a null File marks a removed row
    std::size_t dead_ = 0;
    LiveRowCounter live_; // active only while dead_ > 0
    // File to slot, built on the first search so that filling stays a plain append.
    mutable std::unordered_map<const TFileInfo*, std::size_t> index_;
    mutable bool indexed_ = false;
};

} // namespace vorsetta
