/*
 * Checks how file rows are worded, sorted and filled from a folder. The text tests pass a fixed
 * locale, so the expected strings don't depend on the machine. The sort tests use the Rows
 * fixture, which puts each record in a model and a list, and then compare the order of names or
 * records after sortFileRows. The sort state lives in a Workspace and is turned before the sort,
 * as a click would do. The fill test covers the one file name that is left out of the archive
 * folder.
 */
#include "workspace/FileRowSort.h"
#include "workspace/FileRowText.h"
#include "workspace/FillFiles.h"

#include "model/SpaceModel.h"
#include "support/TempDir.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorsetta {
namespace {

// The separators are the reverse of the English ones, so text that ignored the locale would fail
// the comparisons.
UserLocale testLocale() {
    UserLocale locale;
    locale.DecimalSeparator = ",";
    locale.ThousandsSeparator = ".";
    return locale;
}

TEST(FileRowText, SizesInKilobytesRoundedFromHalfUp) {
    const UserLocale locale = testLocale();
    // 1536 bytes are exactly 1.5 KB and are expected as 1; one byte more gives 2. Sizes below 1
    // KB, zero included, still show 1.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "1 KB"},
        {1, "1 KB"},
        {1024, "1 KB"},
        {1536, "1 KB"},
        {1537, "2 KB"},
        {1048576, "1.024 KB"},
        {3221225472, "3.145.728 KB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(sizeText(size, locale), text) << size;
}

TEST(FileRowText, MegabytesWithOneDecimalAndNoOverflow) {
    const UserLocale locale = testLocale();
    EXPECT_EQ(megabytesText(0, locale), "0,0");
    EXPECT_EQ(megabytesText(1572864, locale), "1,5");
    // 104857 * 6 falls just short of 0.6 MB, so cutting off the decimals instead of rounding would
    // show 1.234,5.
    EXPECT_EQ(megabytesText(1048576ULL * 1234 + 104857 * 6, locale), "1.234,6");
    EXPECT_EQ(megabytesText(52429, locale), "0,1"); // 0.05 MB rounds up
    // The largest size is one byte short of 17592186044416 MB and must round up to it; adding the
    // rounding half to the byte count first would wrap around to a small number.
    EXPECT_EQ(megabytesText(std::numeric_limits<std::uint64_t>::max(), locale),
              "17.592.186.044.416,0");
}

TEST(FileRowText, NoDateGivesEmptyCells) {
    const UserLocale locale = testLocale();
    EXPECT_EQ(dateCell(0, locale), "");
    EXPECT_EQ(dateTimeCell(0, locale), "");
    // Zero means no date, while a real time gives a cell that starts with a space.
    EXPECT_EQ(dateCell(fileTimeFromUnix(1614834367, 0), locale).front(), ' ');
}

TEST(FileRowText, CaptionsOfGroupsAndOfTheArchiveFolder) {
    test::TempDir temp;
    // The index matches names as profile strings do: the case of A to Z ignored, the first of
    // a name given twice, a section in several parts; other sections do not count.
    temp.text("Qvr Tray/QvrTrayX.INI", "[QvrTray]\r\nf.doc=/home/user/f.doc\r\n"
                                       "F.DOC=/elsewhere/F.DOC\r\n[Other]\r\ng.doc=/no\r\n"
                                       "[qvrtray]\r\nH.Txt=/home/user/H.Txt\r\n");
    SpaceModel model;
    TDirInfo* dir = model.addNode(nullptr, std::make_unique<TDirInfo>());
    TFileInfo* file = model.addFile(dir, "f.doc");
    TFileInfo* other = model.addFile(dir, "g.doc");
    TFileInfo* upper = model.addFile(dir, "h.TXT");

    EXPECT_EQ(rowCaption({file, 0, false}, nullptr), "f.doc");
    // The row's number is padded to five digits and put before the name. Zero adds nothing, and a
    // longer number is shown whole.
    EXPECT_EQ(rowCaption({file, 12, false}, nullptr), "00012  f.doc");
    EXPECT_EQ(rowCaption({file, 99999, false}, nullptr), "99999  f.doc");
    EXPECT_EQ(rowCaption({file, 123456, false}, nullptr), "123456  f.doc");

    const ArchiveCaptions archive(temp / "Qvr Tray");
    // The first f.doc entry wins over the later F.DOC. g.doc is listed only under [Other], so it
    // keeps its own name, and h.TXT is found in the second part of the section.
    EXPECT_EQ(rowCaption({file, 0, false}, &archive), "/home/user/f.doc");
    EXPECT_EQ(rowCaption({other, 0, false}, &archive), "g.doc");
    EXPECT_EQ(rowCaption({upper, 0, false}, &archive), "/home/user/H.Txt");
    const ArchiveCaptions missing(temp / "nowhere");
    // A folder without an index is no error: captions fall back to the file's name.
    EXPECT_EQ(rowCaption({file, 0, false}, &missing), "f.doc");
}

// A model with one folder, and a list over that folder's files. The list's rows point at the
// model's records, so the two are kept together.
struct Rows {
    SpaceModel model;
    TDirInfo* dir = nullptr;
    ReportList list;

    Rows() {
        auto record = std::make_unique<TDirInfo>();
        dir = model.addNode(nullptr, std::move(record), "/d");
    }
    TFileInfo* add(std::string_view name, std::uint64_t size, FileTime written = 0) {
        TFileInfo* file = model.addFile(dir, name);
        file->Size = size;
        file->LastWrite = written;
        list.add(file);
        return file;
    }
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const ReportList::Row& row : list)
            result.emplace_back(row.File->Name.view());
        return result;
    }
};

std::string plainCaption(const ReportList::Row& row) {
    return rowCaption(row, nullptr);
}

TEST(FileRowSort, ColumnsCompareByTheirValuesAndKeepEqualRowsInOrder) {
    Rows rows;
    rows.add("b", 1024, 30);
    rows.add("c", 3221225472, 10);
    rows.add("a", 1024, 20);
    // This marks "c", which the last sort moves to row 0.
    rows.list.setMarked(1, true);

    sortFileRows(rows.list, 1, 1, plainCaption);
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"b", "a", "c"}));
    sortFileRows(rows.list, 1, -1, plainCaption);
    // b and a have equal sizes and stay in the order b, a. Reversing the ascending result would
    // give a, b instead.
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"c", "b", "a"}));
    sortFileRows(rows.list, 3, 1, plainCaption);
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"c", "a", "b"}));
    sortFileRows(rows.list, 0, -1, plainCaption);
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(rows.list[0].Marked); // the mark goes with its row
    EXPECT_FALSE(rows.list[1].Marked);
    sortFileRows(rows.list, 7, 1, plainCaption); // no such column: no change
    EXPECT_EQ(rows.names(), (std::vector<std::string>{"c", "b", "a"}));
}

// Lists this long are sorted in slices on several threads and merged: still one order, and
// still stable, across the seams of the slices.
TEST(FileRowSort, LongListsSortAsOneAndKeepEqualRowsInOrder) {
    Rows rows;
    constexpr int kCount = 120007;
    // The product stays below 2^31, and the remainder gives 13 sizes, each shared by over 9000
    // rows. The write time rises with i and so records the order of adding.
    for (int i = 0; i < kCount; ++i)
        rows.add("f", static_cast<std::uint64_t>((i * 7919) % 13), static_cast<FileTime>(i));
    rows.list.setMarked(5, true);
    // The record is kept instead of its index, since sorting moves the row.
    const TFileInfo* marked = rows.list[5].File;
    // The second round sorts the outcome of the first, yet rows of equal size must still be in the
    // order they were added.
    for (const std::int32_t direction : {1, -1}) {
        sortFileRows(rows.list, 1, direction, plainCaption);
        ASSERT_EQ(rows.list.size(), std::size_t{kCount});
        for (std::size_t i = 1; i < rows.list.size(); ++i) {
            const TFileInfo& before = *rows.list[i - 1].File;
            const TFileInfo& after = *rows.list[i].File;
            if (before.Size == after.Size) // in the order they were added
                ASSERT_LT(before.LastWrite, after.LastWrite) << i;
            else
                ASSERT_EQ(before.Size<after.Size, direction> 0) << i;
        }
        // The one marked row keeps its mark.
        std::size_t marks = 0;
        for (const ReportList::Row& row : rows.list)
            marks += row.Marked ? 1 : 0;
        EXPECT_EQ(marks, 1u);
        EXPECT_TRUE(rows.list[static_cast<std::size_t>(rows.list.indexOf(marked))].Marked);
    }
}

TEST(FileRowSort, TheSortStateIsSharedByEveryList) {
    Workspace workspace;
    Rows one;
    one.add("x", 1);
    one.add("y", 2);
    Rows two;
    two.add("p", 5);
    two.add("q", 6);
    // The state turns first, as the sort reads the column and direction from the workspace.
    const auto click = [&workspace](Rows& rows, std::int32_t column) {
        turnSortState(workspace, column);
        sortFileRows(rows.list, workspace.FSortColumn, workspace.FSortDirection, plainCaption);
    };

    click(one, 0); // column 0 was the last: turns round
    // The workspace starts at column 0, ascending. The three clicks go to column 0 descending,
    // column 1 descending, then column 1 ascending.
    EXPECT_EQ(workspace.FSortDirection, -1);
    EXPECT_EQ(one.names(), (std::vector<std::string>{"y", "x"}));
    click(two, 1); // another column: same direction
    EXPECT_EQ(workspace.FSortColumn, 1);
    EXPECT_EQ(two.names(), (std::vector<std::string>{"q", "p"}));
    click(one, 1); // same column, other list: round
    EXPECT_EQ(workspace.FSortDirection, 1);
    EXPECT_EQ(one.names(), (std::vector<std::string>{"x", "y"}));
}

TEST(FillFiles, LeavesOutTheIndexOnlyInTheArchiveFolder) {
    SpaceModel model;
    TDirInfo* drive = model.addNode(nullptr, std::make_unique<TDirInfo>());
    auto record = std::make_unique<TDirInfo>();
    // The flag on the folder decides, not its name: the drive below holds a file of the same name
    // and keeps it.
    record->IsArchive = true;
    TDirInfo* archive = model.addNode(drive, std::move(record));
    model.addFile(archive, "QvrTrayX.INI");
    model.addFile(archive, "f.doc");
    model.addFile(archive, "qvrtrayx.ini"); // another name: the comparison is exact
    model.addFile(drive, "QvrTrayX.INI");

    ReportList list;
    list.add(model.AllFiles[0]); // refilling replaces what was there
    fillFileList(list, *archive);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].File->Name.view(), "f.doc");
    EXPECT_EQ(list[1].File->Name.view(), "qvrtrayx.ini");
    fillFileList(list, *drive);
    // Only the folder's own files are listed; those of the archive folder below it are not.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].File->Name.view(), "QvrTrayX.INI");
}

} // namespace
} // namespace vorsetta
