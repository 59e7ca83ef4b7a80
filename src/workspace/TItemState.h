#pragma once

#include "workspace/ListColor.h"

#include <cstdint>

namespace vorsetta {

struct TFileInfo;

// Check states of a group-list line.
enum ItemCheck : std::uint8_t {
    kItemUnchecked = 0,
    kItemChecked = 1,
    kItemGrayed = 2,
};

// What a group-list line carries besides its text.
struct TItemState {
    bool Checked = false; // kept in step with State: true exactly for kItemChecked
    std::uint8_t State = kItemUnchecked;
    ListColor Color = kColorWhite;
    ListColor FontColor = kColorBlack;
    TFileInfo* Data = nullptr; // the line's file; null once the file has left the model
};

} // namespace vorsetta
