/*
 * Exercises a list of coloured, checkable lines that each carry a file pointer: the defaults of a
 * new line, reads and writes outside the list, the steps of the check state, and the state left
 * after clearing. Each test builds its own list, so nothing carries over between them.
 */
#include "workspace/GroupList.h"

#include "model/TFileInfo.h"

#include <gtest/gtest.h>

namespace vorsetta {
namespace {

TEST(GroupList, FreshLinesAndOutOfRangeIndexes) {
    GroupList list;
    TFileInfo file;
    EXPECT_EQ(list.add("line", kColorSilver, &file), 0);
    EXPECT_EQ(list.ItemState(0), kItemUnchecked);
    EXPECT_EQ(list.ItemColor(0), kColorSilver);
    EXPECT_EQ(list.ItemFontColor(0), kColorBlack);
    EXPECT_EQ(list.ItemData(0), &file);
    // With one line present, -1 and 1 lie just outside the valid range on either side. Reads there
    // give white even for the font, while a real line starts with black.
    for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{1}}) {
        EXPECT_EQ(list.ItemState(outside), kItemUnchecked);
        EXPECT_EQ(list.ItemColor(outside), kColorWhite);
        EXPECT_EQ(list.ItemFontColor(outside), kColorWhite);
        EXPECT_EQ(list.ItemData(outside), nullptr);
        EXPECT_EQ(list.text(outside), "");
        list.setItemState(outside, kItemChecked); // ignored
        list.setItemData(outside, &file);
    }
    EXPECT_EQ(list.size(), 1u);
}

TEST(GroupList, CheckStatesAdvanceAsClicksDo) {
    struct Case {
        bool allowGrayed;
        std::vector<std::uint8_t> states;
    };
    const Case cases[] = {
        {false, {kItemChecked, kItemUnchecked, kItemChecked}},
        {true, {kItemGrayed, kItemChecked, kItemUnchecked, kItemGrayed}},
    };
    for (const Case& c : cases) {
        GroupList list;
        list.add("x", kColorWhite, nullptr);
        for (const std::uint8_t state : c.states) {
            // From unchecked, the first advance gives grayed if that is allowed, otherwise
            // checked. A grayed line must still read false in State.Checked.
            list.advanceItemState(0, c.allowGrayed);
            EXPECT_EQ(list.ItemState(0), state);
            EXPECT_EQ(list[0].State.Checked, state == kItemChecked);
        }
    }
}

TEST(GroupList, ClearedListStartsFresh) {
    GroupList list;
    TFileInfo file;
    list.add("a", kColorSilver, &file);
    list.setItemState(0, kItemChecked);
    list.setItemFontColor(0, kColorRed);
    // The old line was checked, red and tied to a file, so any leftover would show in the new line
    // at index 0.
    list.clear();
    list.add("b", kColorWhite, nullptr);
    EXPECT_EQ(list.ItemState(0), kItemUnchecked);
    EXPECT_EQ(list.ItemFontColor(0), kColorBlack);
    EXPECT_EQ(list.ItemData(0), nullptr);
    EXPECT_EQ(list.text(0), "b");
}

} // namespace
} // namespace vorsetta
