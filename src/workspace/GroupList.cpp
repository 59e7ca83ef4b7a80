/*
 * Keeps the lines of a check list in one vector, where a line's index is its position. Getters and
 * setters test the index with valid() before touching a line, so a stale or negative index reads a
 * fallback or changes nothing. Check changes all pass through setItemState, which keeps the two
 * check fields in step.
 */
#include "workspace/GroupList.h"

#include <utility>

namespace vorsetta {

std::int32_t GroupList::add(std::string text, ListColor color, TFileInfo* data) {
    TItemState state;
    state.Color = color;
    state.Data = data;
    lines_.push_back(Line{std::move(text), state});
    // Taken after the append, so the first line gets index 0.
    return static_cast<std::int32_t>(lines_.size() - 1);
}

const std::string& GroupList::text(std::int64_t index) const {
    // The getter returns a reference, so the fallback text must outlive the call.
    static const std::string none;
    return valid(index) ? lines_[static_cast<std::size_t>(index)].Text : none;
}

void GroupList::setText(std::int64_t index, std::string text) {
    if (valid(index))
        lines_[static_cast<std::size_t>(index)].Text = std::move(text);
}

std::uint8_t GroupList::ItemState(std::int64_t index) const {
    return valid(index) ? lines_[static_cast<std::size_t>(index)].State.State
                        : std::uint8_t{kItemUnchecked};
}

void GroupList::setItemState(std::int64_t index, std::uint8_t state) {
    if (!valid(index))
        return;
    TItemState& item = lines_[static_cast<std::size_t>(index)].State;
    item.State = state;
    // Grayed counts as not checked here; only State tells it from unchecked.
    item.Checked = state == kItemChecked;
}

// With allowGrayed the clicks run unchecked, grayed, checked, unchecked; without it a line already
// grayed still moves on to checked. An index outside the list reads as unchecked, and the setter
// then ignores it.
void GroupList::advanceItemState(std::int64_t index, bool allowGrayed) {
    switch (ItemState(index)) {
    case kItemUnchecked:
        setItemState(index, allowGrayed ? kItemGrayed : kItemChecked);
        break;
    case kItemChecked:
        setItemState(index, kItemUnchecked);
        break;
    default:
        setItemState(index, kItemChecked);
        break;
    }
}

ListColor GroupList::ItemColor(std::int64_t index) const {
    return valid(index) ? lines_[static_cast<std::size_t>(index)].State.Color : kColorWhite;
}

void GroupList::setItemColor(std::int64_t index, ListColor color) {
    if (valid(index))
        lines_[static_cast<std::size_t>(index)].State.Color = color;
}

ListColor GroupList::ItemFontColor(std::int64_t index) const {
    return valid(index) ? lines_[static_cast<std::size_t>(index)].State.FontColor : kColorWhite;
}

void GroupList::setItemFontColor(std::int64_t index, ListColor color) {
    if (valid(index))
        lines_[static_cast<std::size_t>(index)].State.FontColor = color;
}

TFileInfo* GroupList::ItemData(std::int64_t index) const {
    return valid(index) ? lines_[static_cast<std::size_t>(index)].State.Data : nullptr;
}

void GroupList::setItemData(std::int64_t index, TFileInfo* data) {
    // Only the pointer is replaced; text, colours and check state stay.
    if (valid(index))
        lines_[static_cast<std::size_t>(index)].State.Data = data;
}

} // namespace vorsetta
