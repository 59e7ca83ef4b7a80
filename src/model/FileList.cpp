/*
 * Keeps a folder's files in one of two states: a run of adjacent records given by a start and a
 * count, or an owned array of pointers. giveRoom, takeRoom and takeNext work on the run, while
 * push_back first turns it into pointers through spill. room_ tells the states apart, so it must
 * change together with the union.
 */
#include "model/FileList.h"

#include <memory>
#include <stdexcept>

namespace vorsetta {

TFileInfo* FileList::operator[](std::size_t i) const {
    return spilled() ? (*pointers_)[i] : records_ + i;
}

FileList::const_iterator FileList::begin() const {
    return spilled() ? const_iterator(nullptr, pointers_->data())
                     : const_iterator(records_, nullptr);
}

FileList::const_iterator FileList::end() const {
    return spilled() ? const_iterator(nullptr, pointers_->data() + pointers_->size())
                     : const_iterator(records_ + size_, nullptr);
}

void FileList::push_back(TFileInfo* file) {
    spill();
    pointers_->push_back(file);
}

void FileList::giveRoom(TFileInfo* first, std::uint32_t room) {
    if (size_ != 0 || spilled())
        throw std::logic_error("room given to a list that holds records");
    records_ = first;
    room_ = room;
}

TFileInfo* FileList::takeRoom() {
    if (spilled() || size_ == room_)
        return nullptr;
    return records_ + size_++;
}

bool FileList::takeNext(TFileInfo* next) {
    // Stopping at kSpilled - 1 keeps ++room_ from reaching the value that marks a spilled list.
    if (spilled() || size_ != room_ || room_ == kSpilled - 1 ||
        (room_ != 0 && records_ + room_ != next))
        return false;
    if (room_ == 0)
        records_ = next;
    ++room_;
    ++size_;
    return true;
}

void FileList::spill() {
    if (spilled())
        return;
    auto pointers = std::make_unique<std::vector<TFileInfo*>>();
    pointers->reserve(size_ + 1);
    for (std::uint32_t i = 0; i < size_; ++i)
        pointers->push_back(records_ + i);
    // The old records_ are copied before this store overwrites them in the union.
    pointers_ = pointers.release();
    size_ = 0;
    room_ = kSpilled;
}

void FileList::take(FileList& other) {
    if (other.spilled())
        pointers_ = other.pointers_;
    else
        records_ = other.records_;
    size_ = other.size_;
    room_ = other.room_;
    // Leaves other an empty run, so its destructor does not delete the array now owned here.
    other.records_ = nullptr;
    other.size_ = 0;
    other.room_ = 0;
}

void FileList::free() {
    if (spilled())
        delete pointers_;
    records_ = nullptr;
    size_ = 0;
    room_ = 0;
}

} // namespace vorsetta
