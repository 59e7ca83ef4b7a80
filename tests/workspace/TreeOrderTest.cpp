/*
 * Exercises the text of sizes and shares, and a sorted view over a directory tree. The view is
 * built from a model for one column and direction; its entries are then reached by parent and row,
 * or looked up by directory pointer. Each new build replaces the previous order, while the model
 * keeps its own.
 */
#include "workspace/TreeOrder.h"
#include "model/SpaceModel.h"
#include "platform/UserLocale.h"
#include "workspace/TreeFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorsetta {
namespace {

TEST(TreeFigures, SizesReadInTheLargestFittingUnit) {
    UserLocale locale;
    locale.DecimalSeparator = ",";
    locale.ThousandsSeparator = ".";
    // Plain bytes have no decimals, larger units have one: 1572864 / 1048576 gives 1,5 MB. TB is
    // the last unit, so 2^60 bytes become 2^20 TB with grouped thousands.
    const struct {
        std::uint64_t Bytes;
        const char* Text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1.023 B"},
        {1024, "1,0 KB"},
        {1572864, "1,5 MB"},
        {1048575, "1,0 MB"}, // 1023.999 KB would round up to 1024.0 KB
        {std::uint64_t{3} << 30, "3,0 GB"},
        {std::uint64_t{5} << 40, "5,0 TB"},
        {std::uint64_t{1} << 60, "1.048.576,0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(humanSizeText(c.Bytes, locale), c.Text) << c.Bytes;
    EXPECT_EQ(shareText(shareOf(1, 8), locale), "12,5 %");
    // A share of an empty total is defined as zero, which avoids a division by zero.
    EXPECT_EQ(shareOf(1, 0), 0.0);
}

// root: a (size 5), b (size 9, children b1 size 1, b2 size 8), c (size 5).
struct Fixture {
    SpaceModel model;
    TDirInfo* add(TDirInfo* parent, const char* text, std::uint64_t size) {
        auto record = std::make_unique<TDirInfo>();
        record->Text = text;
        record->Size = size;
        return model.addNode(parent, std::move(record));
    }
    Fixture() {
        // Sizes are set by hand, each parent being the sum of its children. The equal sizes of a
        // and c provide the tie that the sorting test needs.
        TDirInfo* root = add(nullptr, "root", 19);
        add(root, "a", 5);
        TDirInfo* b = add(root, "b", 9);
        add(b, "b1", 1);
        add(b, "b2", 8);
        add(root, "c", 5);
    }
};

// Walks the rows from 0 until child returns a negative entry, checking on the way that each
// entry's Row and Parent lead back to where it was found.
std::vector<std::string> childTexts(const TreeOrder& order, std::int32_t parent) {
    std::vector<std::string> texts;
    for (std::int32_t row = 0;; ++row) {
        const std::int32_t entry = order.child(parent, row);
        if (entry < 0)
            return texts;
        EXPECT_EQ(order.at(entry).Row, row);
        EXPECT_EQ(order.at(entry).Parent, parent);
        texts.push_back(order.at(entry).Dir->Text);
    }
}

TEST(TreeOrder, SortsEveryLevelAndKeepsTheModelOrderOfEqualFigures) {
    Fixture f;
    TreeOrder order;
    // The last argument true sorts descending. The tie keeps a before c in both directions, so the
    // ascending result is a, c, b and not the plain reversal c, a, b.
    order.build(f.model, TreeColumn::Size, true);
    ASSERT_EQ(order.rootCount(), 1);
    EXPECT_EQ(childTexts(order, 0), (std::vector<std::string>{"b", "a", "c"}));
    const std::int32_t b = order.find(f.model.Roots[0]->Children[1].get());
    EXPECT_EQ(childTexts(order, b), (std::vector<std::string>{"b2", "b1"}));
    order.build(f.model, TreeColumn::Size, false);
    EXPECT_EQ(childTexts(order, 0), (std::vector<std::string>{"a", "c", "b"}));
    order.build(f.model, TreeColumn::Name, true);
    EXPECT_EQ(childTexts(order, 0), (std::vector<std::string>{"c", "b", "a"}));
    order.build(f.model, TreeColumn::Name, false);
    EXPECT_EQ(childTexts(order, 0), (std::vector<std::string>{"a", "b", "c"}));
    // The model itself is never reordered.
    EXPECT_EQ(f.model.Roots[0]->Children[0]->Text, "a");
    EXPECT_EQ(order.size(), 6);
    TDirInfo stranger;
    EXPECT_EQ(order.find(&stranger), -1);
    EXPECT_EQ(order.child(-1, 1), -1);
}

} // namespace
} // namespace vorsetta
