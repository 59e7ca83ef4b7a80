#pragma once

#include "workspace/ListColor.h"
#include "workspace/TItemState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorsetta {

// The lines of an old-style group list (duplicates or same-name files as check lists):
// each line has its text and its state (check, background, text colour, file). Lines are
// only ever appended or the whole list cleared, so a line index stays valid until the list
// is refilled. A file that leaves the model keeps its line, without data.
//
// The accessors take any index: setters ignore one outside the list, getters then return
// the fallback value (unchecked, white, white, no file).
class GroupList {
public:
    struct Line {
        std::string Text;
        TItemState State;
    };

    void clear() { lines_.clear(); }
    void reserve(std::size_t lines) { lines_.reserve(lines); }

    // Appends an unchecked line with black text and returns its index.
    std::int32_t add(std::string text, ListColor color, TFileInfo* data);

    [[nodiscard]] std::size_t size() const { return lines_.size(); }
    [[nodiscard]] bool empty() const { return lines_.empty(); }
    [[nodiscard]] const Line& operator[](std::size_t index) const { return lines_[index]; }
    [[nodiscard]] bool valid(std::int64_t index) const {
        return index >= 0 && static_cast<std::uint64_t>(index) < lines_.size();
    }

    [[nodiscard]] const std::string& text(std::int64_t index) const;
    void setText(std::int64_t index, std::string text);

    [[nodiscard]] std::uint8_t ItemState(std::int64_t index) const;
    // Sets the check state; Checked follows it.
    void setItemState(std::int64_t index, std::uint8_t state);
    // Advances the state as a click on the box or the space bar does: unchecked becomes
    // grayed when `allowGrayed`, else checked; checked becomes unchecked; grayed checked.
    void advanceItemState(std::int64_t index, bool allowGrayed);

    [[nodiscard]] ListColor ItemColor(std::int64_t index) const;
    void setItemColor(std::int64_t index, ListColor color);
    [[nodiscard]] ListColor ItemFontColor(std::int64_t index) const;
    void setItemFontColor(std::int64_t index, ListColor color);
    [[nodiscard]] TFileInfo* ItemData(std::int64_t index) const;
    void setItemData(std::int64_t index, TFileInfo* data);

private:
    std::vector<Line> lines_;
};

} // namespace vorsetta
