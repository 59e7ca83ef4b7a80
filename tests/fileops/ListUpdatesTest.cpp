#include "FileOpsFixture.h"

#include "fileops/ModelUpdates.h"
#include "hunt/GroupLineText.h"

#include <gtest/gtest.h>

namespace vorsetta::test {
namespace {

// Three duplicate groups in one folder, as a hunt leaves them in both presentations: group 1
// of two files, group 2 of three, group 3 of two.
struct DuplicateGroups : FileOpsFixture {
    std::vector<std::string> names{"a1", "a2", "b1", "b2", "b3", "c1", "c2"};

    void SetUp() override {
        for (const std::string& name : names)
            tmp.file(name, 100);
        scan();
        const std::int32_t groups[] = {1, 1, 2, 2, 2, 3, 3};
        for (std::size_t i = 0; i < names.size(); ++i) {
            TFileInfo* f = file(names[i]);
            f->IsDuplicate = true;
            f->DupGroup = groups[i];
            ws.lstDoppi.add(dupLineText(*f), kColorSilver, f);
            ws.lsvDoppi.add(f, groups[i]);
            ws.lsvSameName.add(f);
        }
        dir("")->DupCount = 7;
        dir("")->DupSize = 700;
    }

    std::vector<std::int32_t> groupNumbers() {
        std::vector<std::int32_t> numbers;
        for (const std::string& name : names)
            numbers.push_back(file(name)->DupGroup);
        return numbers;
    }
};

TEST_F(DuplicateGroups, InTheReportListAGroupOfTwoGoesWholeAndTheGroupsAboveMoveDown) {
    ws.Options.OldStyleList = false;
    TFileInfo* a2 = file("a2");
    {
        ModelUpdates updates(ws);
        updates.Buttalo(*file("a1")); // its group falls to one member
        updates.Buttalo(*file("b1")); // its group keeps two
    }
    EXPECT_EQ(paths(ws.lsvDoppi), (std::vector<std::string>{"b2", "b3", "c1", "c2"}));
    EXPECT_FALSE(a2->IsDuplicate);
    EXPECT_EQ(dir("")->DupCount, 4);
    EXPECT_EQ(dir("")->DupSize, 400U);
    names = {"a2", "b2", "b3", "c1", "c2"};
    EXPECT_EQ(groupNumbers(), (std::vector<std::int32_t>{0, 1, 1, 2, 2}));
    // The captions keep the number they were made with.
    EXPECT_EQ(ws.lsvDoppi[0].GroupNumber, 2);
    EXPECT_EQ(ws.lsvSameName.size(), 5U);
    // The old-style lines of an earlier hunt lose the records too, without a second count.
    EXPECT_EQ(ws.lstDoppi.ItemData(0), nullptr);
    EXPECT_EQ(ws.lstDoppi.ItemData(1), a2);
}

TEST_F(DuplicateGroups, InTheOldStyleListLinesStayRedAndUncheckedAndNoGroupIsRenumbered) {
    ws.Options.OldStyleList = true;
    ws.lstDoppi.setItemState(0, kItemChecked);
    TFileInfo* a2 = file("a2");
    {
        ModelUpdates updates(ws);
        updates.Buttalo(*file("a1"));
        updates.Buttalo(*file("b1"));
    }
    for (const std::int64_t line : {0, 2}) {
        EXPECT_EQ(ws.lstDoppi.ItemData(line), nullptr);
        EXPECT_EQ(ws.lstDoppi.ItemState(line), kItemUnchecked);
        EXPECT_EQ(ws.lstDoppi.ItemFontColor(line), kColorRed);
    }
    EXPECT_EQ(ws.lstDoppi.size(), 7U);
    EXPECT_TRUE(a2->IsDuplicate);
    EXPECT_EQ(dir("")->DupCount, 5);
    names = {"a2", "b2", "b3", "c1", "c2"};
    EXPECT_EQ(groupNumbers(), (std::vector<std::int32_t>{1, 2, 2, 3, 3}));
    // The report rows of an earlier hunt go as well, without touching the bookkeeping.
    EXPECT_EQ(ws.lsvDoppi.size(), 5U);
}

TEST_F(DuplicateGroups, AMoveOrRenameRebuildsTheLineAndKeepsTheRowsNumber) {
    TFileInfo* b2 = file("b2");
    ModelUpdates updates(ws);
    b2->Name = ws.Model.storeName("renamed");
    updates.AggiornaNome(*b2);
    updates.finish();
    EXPECT_EQ(ws.lstDoppi.text(3), dupLineText(*b2));
    EXPECT_NE(ws.lstDoppi.text(3).find("/renamed"), std::string::npos);
    EXPECT_EQ(ws.lsvDoppi[3].GroupNumber, 2);
}

} // namespace
} // namespace vorsetta::test
