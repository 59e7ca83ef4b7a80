#include "reports/SavedList.h"

#include "model/SpaceModel.h"
#include "platform/MountTable.h"
#include "platform/UserLocale.h"
#include "scan/DriveScanner.h"
#include "support/ModelLookup.h"
#include "support/TempDir.h"
#include "workspace/GroupList.h"
#include "workspace/ReportList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vorsetta {
namespace {

using test::TempDir;

// 2000-12-21 12:00 UTC: the same calendar date in every time zone from -11 to +11.
constexpr std::int64_t kDecember21 = 977400000;

struct SavedFixture {
    TempDir tmp;
    SpaceModel model;
    UserLocale locale;

    SavedFixture() {
        locale.ShortDateFormat = "%d/%m/%Y"; // ten characters: cut to 21/12/20
        tmp.file("zero.txt", 0);
        tmp.file("sub/small.txt", 12345);
        // A sparse file of 2 GiB: a real size without writing its bytes.
        const std::string big = tmp.file("big.iso", 0);
        EXPECT_EQ(::truncate(big.c_str(), 2147483648LL), 0);
        for (const char* name : {"zero.txt", "sub/small.txt", "big.iso"})
            test::setTimes(tmp / name, kDecember21, kDecember21);
        DriveScanner scanner(model, readMountTable(), nullptr);
        EXPECT_EQ(scanner.scanDrives({ScanRequest{tmp.path(), true}}), ScanOutcome::Done);
        // Birth times cannot be set: give every file the creation date 0 (none) but one.
        for (TFileInfo* file : model.AllFiles)
            file->Created = 0;
        find("big.iso")->Created = fileTimeFromUnix(kDecember21, 0);
    }

    TFileInfo* find(const std::string& relative) const {
        if (TFileInfo* found = test::fileAt(model, tmp / relative))
            return found;
        throw std::runtime_error(relative);
    }
};

TEST(SavedList, HeaderLinesOfBothWriters) {
    const std::string report = SavedList::header(SavedList::Style::Report);
    EXPECT_EQ(report, "     Size  Creation    Update    Access  File Name\r\n");
    EXPECT_EQ(report.size(), 50u + 2);
    EXPECT_EQ(SavedList::header(SavedList::Style::Group),
              "     Size  Creation    Update    Access  File Name \r\n");
}

TEST(SavedList, RowsOfSizesDatesAndPaths) {
    SavedFixture f;
    struct Case {
        const char* file;
        SavedList::Style style;
        std::string expected;
    };
    const std::string blank(8, ' ');
    const Case cases[] = {
        {"zero.txt", SavedList::Style::Report,
         "        0  " + blank + "  21/12/20  21/12/20  " + f.tmp / "zero.txt" + "\r\n"},
        {"sub/small.txt", SavedList::Style::Group,
         "    12345  " + blank + "  21/12/20  21/12/20  " + f.tmp / "sub/small.txt" + " \r\n"},
        {"big.iso", SavedList::Style::Report,
         "2.14748365E9  21/12/20  21/12/20  21/12/20  " + f.tmp / "big.iso" + "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedList::line(*f.find(c.file), f.locale, c.style), c.expected) << c.file;
}

// The columns count characters, not bytes: a date is cut and filled by whole characters, a
// size with a two-byte decimal separator filled like any other.
TEST(SavedList, ColumnsCountCharacters) {
    SavedFixture f;
    struct Case {
        const char* format;
        std::string date;
    };
    const Case cases[] = {
        {"%d\u2014%m\u2014%Y", "21\u201412\u201420"}, // cut after 8 characters, 10 bytes
        {"%d\u00B7%m", "   21\u00B712"},              // 5 characters filled up to 8
    };
    for (const Case& c : cases) {
        f.locale.ShortDateFormat = c.format;
        EXPECT_EQ(SavedList::line(*f.find("zero.txt"), f.locale, SavedList::Style::Report),
                  "        0  " + std::string(8, ' ') + "  " + c.date + "  " + c.date + "  " +
                      f.tmp / "zero.txt" + "\r\n")
            << c.format;
    }
    f.locale.DecimalSeparator = "\xD9\xAB";
    f.find("big.iso")->Size = 1500000000;
    EXPECT_EQ(SavedList::line(*f.find("big.iso"), f.locale, SavedList::Style::Report).substr(0, 10),
              "    1\xD9\xAB"
              "5E9");
}

TEST(SavedList, WholeListsInListOrder) {
    SavedFixture f;
    ReportList rows;
    EXPECT_EQ(SavedList::text(rows, f.locale), SavedList::header(SavedList::Style::Report));
    rows.add(f.find("big.iso"));
    rows.add(f.find("zero.txt"));
    rows.setMarked(1, true); // marked or not, every row is saved
    EXPECT_EQ(SavedList::text(rows, f.locale),
              SavedList::header(SavedList::Style::Report) +
                  SavedList::line(*f.find("big.iso"), f.locale, SavedList::Style::Report) +
                  SavedList::line(*f.find("zero.txt"), f.locale, SavedList::Style::Report));

    // A group line whose file left the model is not written.
    GroupList lines;
    lines.add("a", kColorSilver, f.find("zero.txt"));
    lines.add("b", kColorSilver, nullptr);
    lines.add("c", kColorWhite, f.find("sub/small.txt"));
    EXPECT_EQ(SavedList::text(lines, f.locale),
              SavedList::header(SavedList::Style::Group) +
                  SavedList::line(*f.find("zero.txt"), f.locale, SavedList::Style::Group) +
                  SavedList::line(*f.find("sub/small.txt"), f.locale, SavedList::Style::Group));
}

// Printed, a line is the saved report line without its end, also for a group list, whose
// header alone differs: one blank before "File Name". A name's own trailing blank stays.
TEST(SavedList, PrintedLines) {
    SavedFixture f;
    const std::string report = "     Size  Creation    Update    Access  File Name";
    const std::string group = "     Size  Creation    Update    Access File Name";
    const auto row = [&](const TFileInfo* file) {
        const std::string saved = SavedList::line(*file, f.locale, SavedList::Style::Report);
        return saved.substr(0, saved.size() - 2);
    };
    ReportList rows;
    EXPECT_EQ(SavedList::printedLines(rows, f.locale), std::vector<std::string>{report});
    TFileInfo* big = f.find("big.iso");
    TFileInfo* zero = f.find("zero.txt");
    rows.add(big);
    rows.add(zero);
    EXPECT_EQ(SavedList::printedLines(rows, f.locale),
              (std::vector<std::string>{report, row(big), row(zero)}));

    TFileInfo* small = f.find("sub/small.txt");
    small->Name = f.model.storeName("small.txt ");
    GroupList lines;
    lines.add("a", kColorSilver, zero);
    lines.add("b", kColorSilver, nullptr);
    lines.add("c", kColorWhite, small);
    const std::vector<std::string> printed = SavedList::printedLines(lines, f.locale);
    EXPECT_EQ(printed, (std::vector<std::string>{group, row(zero), row(small)}));
    EXPECT_EQ(printed.back().back(), ' ');
}

TEST(SavedList, WritesTheFileAndReportsWhereItCannot) {
    TempDir tmp;
    const std::string path = tmp.text("list.txt", "an older, longer content");
    SavedList::write(path, "one\r\ntwo\r\n");
    EXPECT_EQ(test::contentOf(path), "one\r\ntwo\r\n");
    try {
        SavedList::write(tmp / "missing/list.txt", "x");
        FAIL() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find(tmp / "missing/list.txt"), std::string::npos);
    }
    // A FIFO of the list's name, read by nobody, must not hold the program up.
    ASSERT_EQ(::mkfifo((tmp / "fifo.txt").c_str(), 0644), 0);
    for (const std::string& target : {tmp / "fifo.txt", tmp.dir("folder.txt")})
        EXPECT_THROW(SavedList::write(target, "x"), std::system_error) << target;
}

} // namespace
} // namespace vorsetta
