#include "hunt/DuplicatePhase.h"
#include "hunt/AllFilesOrder.h"
#include "hunt/CRCFile.h"
#include "hunt/HuntContext.h"
#include "hunt/TCRC32Calc.h"
#include "model/FilePath.h"
#include "platform/AsciiCase.h"
#include "platform/ReadOnlyFile.h"

#include "ScannedTree.h"
#include "support/ModelLookup.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vorsetta {
namespace {

std::string randomText(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string text(n, '\0');
    for (char& c : text)
        c = static_cast<char>('a' + random() % 26);
    return text;
}

// Four bytes that, appended to `prefix`, give the whole a CRC-32 of `target`. The CRC of a
// message with 32 free bits at its end is an invertible affine function of those bits, so
// solving over GF(2) always finds them: a real collision, made to order.
std::string forcedTail(const std::string& prefix, std::uint32_t target) {
    const auto crcWith = [&](std::uint32_t x) {
        std::string message = prefix;
        for (int k = 0; k < 4; ++k)
            message.push_back(static_cast<char>((x >> (8 * k)) & 0xFFU));
        return TCRC32Calc::Checksum(message.data(), message.size());
    };
    const std::uint32_t base = crcWith(0);
    std::array<std::uint32_t, 32> value{};
    std::array<std::uint32_t, 32> combination{};
    std::array<bool, 32> have{};
    for (int j = 0; j < 32; ++j) {
        std::uint32_t v = crcWith(1U << j) ^ base;
        std::uint32_t c = 1U << j;
        for (int b = 31; b >= 0 && v != 0; --b) {
            if (((v >> b) & 1U) == 0)
                continue;
            if (!have[b]) {
                value[b] = v;
                combination[b] = c;
                have[b] = true;
                break;
            }
            v ^= value[b];
            c ^= combination[b];
        }
    }
    std::uint32_t want = target ^ base;
    std::uint32_t x = 0;
    for (int b = 31; b >= 0; --b) {
        if (((want >> b) & 1U) != 0) {
            want ^= value[b];
            x ^= combination[b];
        }
    }
    std::string tail;
    for (int k = 0; k < 4; ++k)
        tail.push_back(static_cast<char>((x >> (8 * k)) & 0xFFU));
    return tail;
}

// Runs the phase once with 0 workers (everything on the calling thread) and once with
// several: both must give the same result in every case.
class DuplicatePhaseTest : public testing::TestWithParam<unsigned>, public test::ScannedTree {
protected:
    // Writes a file and waits a little, so that files written in turn differ in their
    // creation time (the file system's clock is coarse).
    void created(const std::string& relative, const std::string& content) {
        tmp.text(relative, content);
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }

    // Three copies of 10000 bytes in three folders and a fourth file of that size, the
    // newest; returns the copies' content.
    std::string scanThreeCopiesAndAnother() {
        const std::string content = randomText(10000, 1);
        created("a/one.bin", content);
        created("b/two.bin", content);
        created("c/three.bin", content);
        created("d/other.bin", randomText(10000, 2));
        scan();
        return content;
    }

    HuntStatus run(const HuntContext::Pump& pump = nullptr) {
        HuntContext context(ws, pump);
        DuplicatePhase(GetParam()).run(context);
        return context.status();
    }

    // The report rows as "group:path", in list order.
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> result;
        for (const ReportList::Row& row : ws.lsvDoppi)
            result.push_back(std::to_string(row.GroupNumber) + ":" + relative(*row.File));
        return result;
    }

    [[nodiscard]] std::vector<std::string> duplicatedDirs() const {
        std::vector<std::string> result;
        for (const TDirInfo* dir : ws.Model.DuplicatedDirs)
            result.push_back(dir->Path().substr(tmp.path().size() + 1));
        return result;
    }
};

TEST_P(DuplicatePhaseTest, ThreeCopiesMakeOneGroupAndTheSummary) {
    const std::string content = scanThreeCopiesAndAnother();
    std::vector<std::string> steps;
    const HuntStatus status = run([&](const HuntStatus& s) {
        if (steps.empty() || steps.back() != s.Panels[1])
            steps.push_back(s.Panels[1]);
    });

    // other.bin, the newest, comes first and finds no partner.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:c/three.bin", "1:b/two.bin", "1:a/one.bin"}));
    EXPECT_EQ(status.Panels[1], "Done. Found dupes: 3 (You can save up to 20K)");
    EXPECT_EQ(status.Panels[0], "4");
    EXPECT_EQ(status.Panels[2], "");
    EXPECT_EQ(steps, (std::vector<std::string>{"Sorting", "Releasing memory...",
                                               "Finding Duplicates 0.00% Dupes: 0 (0K)",
                                               "Finding Duplicates 25.00% Dupes: 0 (0K)",
                                               "Finding Duplicates 50.00% Dupes: 3 (20K)",
                                               "Finding Duplicates 75.00% Dupes: 3 (20K)",
                                               "Sorting", "Finding Duplicated Directories"}));
    const std::uint32_t quick = TCRC32Calc::Checksum(content.data(), 4096);
    for (const char* name : {"a/one.bin", "b/two.bin", "c/three.bin"}) {
        const TFileInfo* file = this->file(name);
        EXPECT_TRUE(file->IsDuplicate) << name;
        EXPECT_EQ(file->DupGroup, 1) << name;
        EXPECT_EQ(file->Crc, quick) << name;
        EXPECT_EQ(file->Dir->DupCount, 1) << name;
        EXPECT_EQ(file->Dir->DupSize, 10000U) << name;
    }
    EXPECT_FALSE(file("d/other.bin")->IsDuplicate);
    EXPECT_NE(file("d/other.bin")->Crc, 0U);
    EXPECT_EQ(dir("d")->DupCount, 0);
    EXPECT_EQ(duplicatedDirs(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(ws.pageShown(PageTag::Duplicates));
}

// Progress counts against the files the scan found, which deletions since do not lower, and
// the status is rewritten only once it moved by more than 0.06 points: of 0, 0.033, 0.067
// and 0.1 only 0 and 0.067 are shown.
TEST_P(DuplicatePhaseTest, StatusFollowsTheScannedCountInStepsOfMoreThanSixHundredths) {
    scanThreeCopiesAndAnother();
    ws.FFileCount = 3000;
    std::vector<std::string> shown;
    std::vector<int> progress;
    run([&](const HuntStatus& s) {
        if (s.Panels[1].starts_with("Finding Duplicates ") &&
            (shown.empty() || shown.back() != s.Panels[1])) {
            shown.push_back(s.Panels[1]);
            progress.push_back(s.Progress);
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Finding Duplicates 0.00% Dupes: 0 (0K)",
                                               "Finding Duplicates 0.07% Dupes: 3 (20K)"}));
    EXPECT_EQ(progress, (std::vector<int>{0, 0}));
}

// Each set has its own size, so each forms its own run of candidates. The modes choose the
// candidates, by quick checksum or by name; in every one of them only equal bytes make a
// pair, so two files of one name and size holding other bytes are never offered as copies.
TEST_P(DuplicatePhaseTest, TheThreeComparisonModes) {
    const std::string same = randomText(5000, 3);
    created("p1/a.txt", same); // same content, other names
    created("p2/b.txt", same);
    created("q1/same.txt", randomText(6000, 4)); // same name, other content
    created("q2/SAME.TXT", randomText(6000, 5));
    const std::string both = randomText(7000, 6);
    created("r1/Copy.TXT", both); // same name and content
    created("r2/copy.txt", both);
    scan();

    struct Case {
        bool crc, sizeName, stupid;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {true, false, false, {"1:r2/copy.txt", "1:r1/Copy.TXT", "2:p2/b.txt", "2:p1/a.txt"}},
        {false, true, false, {"1:r2/copy.txt", "1:r1/Copy.TXT"}},
        {false, false, true, {"1:r2/copy.txt", "1:r1/Copy.TXT"}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        ws.Phases.PHCRC = c.crc;
        ws.Phases.PHSizeName = c.sizeName;
        ws.Phases.PHStupid = c.stupid;
        run();
        EXPECT_EQ(rows(), c.rows) << c.crc << c.sizeName << c.stupid;
        // Quick checksums are only taken in the full-CRC mode.
        EXPECT_EQ(file("p1/a.txt")->Crc != 0, c.crc);
    }
}

// A checksum only suggests equality: files that agree in their first 4096 bytes, and two
// different files made to share their whole CRC-32, are told apart by their bytes.
TEST_P(DuplicatePhaseTest, EqualChecksumsAreConfirmedByTheBytes) {
    const std::string head = randomText(4096, 7);
    created("late/x.dat", head + randomText(4000, 8));
    created("late/y.dat", head + randomText(4000, 9));
    const std::string original = head + randomText(3900, 10);
    const std::uint32_t crc = TCRC32Calc::Checksum(original.data(), original.size());
    created("c1/same.bin", original);
    created("c2/same.bin", original);
    const std::string forgedBody = head + randomText(3896, 11);
    created("c3/same.bin", forgedBody + forcedTail(forgedBody, crc));
    scan();
    TCRC32Calc calc;
    ASSERT_EQ(CRCFile(calc, tmp / "c3/same.bin", 0), CRCFile(calc, tmp / "c1/same.bin", 0));
    ASSERT_EQ(CRCFile(calc, tmp / "c3/same.bin", 4096), CRCFile(calc, tmp / "c1/same.bin", 4096));

    run();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:c2/same.bin", "1:c1/same.bin"}));
    EXPECT_EQ(file("late/x.dat")->Crc, file("late/y.dat")->Crc);
    ws.Phases.PHCRC = false;
    ws.Phases.PHSizeName = true;
    run();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:c2/same.bin", "1:c1/same.bin"}));
}

TEST_P(DuplicatePhaseTest, OldStyleLinesAlternateColoursByGroup) {
    ws.Options.OldStyleList = true;
    const std::string big = randomText(3000, 12);
    const std::string small = randomText(2000, 13);
    created("g/big1", big);
    created("g/big2", big);
    created("h/small1", small);
    created("h/small2", small);
    scan();
    ws.lsvDoppi.add(file("g/big1")); // the other presentation keeps its rows
    const HuntStatus status = run();

    struct Line {
        const char* file;
        ListColor color;
    };
    const Line expected[] = {{"g/big2", kColorSilver},
                             {"g/big1", kColorSilver},
                             {"h/small2", kColorWhite},
                             {"h/small1", kColorWhite}};
    ASSERT_EQ(ws.lstDoppi.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        TFileInfo* f = file(expected[i].file);
        const auto line = static_cast<std::int64_t>(i);
        EXPECT_EQ(ws.lstDoppi.ItemColor(line), expected[i].color);
        EXPECT_EQ(ws.lstDoppi.ItemData(line), f);
        EXPECT_EQ(ws.lstDoppi.text(line),
                  (i < 2 ? "     3000 | " : "     2000 | ") + tmp / expected[i].file);
    }
    EXPECT_EQ(ws.lsvDoppi.size(), 1U);
    EXPECT_EQ(status.Panels[1], "Done. Found dupes: 4 (You can save up to 5K)");
    EXPECT_EQ(duplicatedDirs(), (std::vector<std::string>{"h", "g"}));
}

// The anchor of a group is its most recently created marked member; a copy in an unmarked
// folder is neither anchor nor member, and a zero-byte file is never a duplicate.
TEST_P(DuplicatePhaseTest, AnchorIsTheNewestMarkedCopy) {
    const std::string content = randomText(4500, 14);
    created("m1/f", content);
    created("m2/f", content);
    created("m3/f", content);
    created("unmarked/f", content);
    created("e1/empty", "");
    created("e2/empty", "");
    scan();
    unmark("unmarked");
    run();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:m3/f", "1:m2/f", "1:m1/f"}));
    EXPECT_FALSE(file("unmarked/f")->IsDuplicate);
    EXPECT_EQ(file("unmarked/f")->Crc, 0U);
    EXPECT_FALSE(file("e1/empty")->IsDuplicate);
    EXPECT_FALSE(file("e2/empty")->IsDuplicate);
}

// Nothing but a regular file is ever opened or matched, and of the names of one inode at most
// one is listed: deleting one of them would free nothing.
TEST_P(DuplicatePhaseTest, LinksAndFifosNeverMatch) {
    const std::string content = randomText(3333, 15);
    created("h/original", content);
    tmp.dir("k");
    ASSERT_EQ(::link((tmp / "h/original").c_str(), (tmp / "k/hardlink").c_str()), 0);
    created("j/copy", content);
    ASSERT_EQ(::link((tmp / "j/copy").c_str(), (tmp / "k/copy-link").c_str()), 0);
    tmp.dir("alone");
    created("alone/solo", randomText(2222, 16));
    ASSERT_EQ(::link((tmp / "alone/solo").c_str(), (tmp / "alone/solo-link").c_str()), 0);
    // A symbolic link whose size (its target's length) and name equal a regular file's.
    const std::string target(40, 't');
    created("s/name", target);
    tmp.dir("t");
    ASSERT_EQ(::symlink(target.c_str(), (tmp / "t/name").c_str()), 0);
    ASSERT_EQ(::mkfifo((tmp / "t/pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((tmp / "s/pipe").c_str(), 0644), 0);
    // Copies when scanned, a FIFO and a link to the original now: reading them must neither
    // hang nor make them match.
    created("q/fifo-later", content);
    created("q/link-later", content);
    scan();
    ASSERT_EQ(::unlink((tmp / "q/fifo-later").c_str()), 0);
    ASSERT_EQ(::mkfifo((tmp / "q/fifo-later").c_str(), 0644), 0);
    ASSERT_EQ(::unlink((tmp / "q/link-later").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "h/original").c_str(), (tmp / "q/link-later").c_str()), 0);

    for (const bool stupid : {false, true}) {
        ws.Phases.PHStupid = stupid;
        run();
        // One name of each of the two inodes, whichever sorts first.
        std::vector<std::uint64_t> inodes;
        for (const ReportList::Row& row : ws.lsvDoppi) {
            EXPECT_EQ(row.GroupNumber, 1);
            inodes.push_back(row.File->Inode);
        }
        ASSERT_EQ(inodes.size(), 2U);
        EXPECT_NE(inodes[0], inodes[1]);
        const std::size_t listed = std::count_if(ws.Model.AllFiles.begin(), ws.Model.AllFiles.end(),
                                                 [](const TFileInfo* f) { return f->IsDuplicate; });
        EXPECT_EQ(listed, 2U);
        EXPECT_FALSE(file("t/name")->IsDuplicate);
        EXPECT_FALSE(file("q/fifo-later")->IsDuplicate);
        EXPECT_FALSE(file("q/link-later")->IsDuplicate);
        EXPECT_FALSE(file("alone/solo")->IsDuplicate);
    }
}

// Copies emptied since the scan have no content to prove equal (an empty file has no
// checksum either): they match nothing in the modes that read the content.
TEST_P(DuplicatePhaseTest, CopiesEmptiedSinceTheScanNeverMatch) {
    const std::string content = randomText(5000, 26);
    created("x/log", content);
    created("y/log", content);
    scan();
    for (const char* name : {"x/log", "y/log"})
        ASSERT_EQ(::truncate((tmp / name).c_str(), 0), 0);
    for (const bool byName : {false, true}) {
        ws.Phases.PHCRC = !byName;
        ws.Phases.PHSizeName = byName;
        const HuntStatus status = run();
        EXPECT_EQ(rows(), std::vector<std::string>{}) << byName;
        EXPECT_EQ(status.Panels[1], "Done. Found dupes: 0 (You can save up to 0K)") << byName;
    }
}

// The scan walks past PATH_MAX, and whatever it listed is read again: copies that deep are
// found in every mode, and a file that deep with other bytes is told apart.
TEST_P(DuplicatePhaseTest, CopiesDeeperThanPathMaxAreFound) {
    const std::string content = randomText(6000, 27);
    const std::string first = tmp.deepText("x", 5000, "twin", content);
    const std::string second = tmp.deepText("y", 5000, "twin", content);
    tmp.deepText("z", 5000, "twin", randomText(6000, 28));
    scan();
    const TFileInfo* a = test::fileAt(ws.Model, first);
    const TFileInfo* b = test::fileAt(ws.Model, second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (const bool byName : {false, true}) {
        ws.Phases.PHCRC = !byName;
        ws.Phases.PHSizeName = byName;
        run();
        EXPECT_EQ(ws.lsvDoppi.size(), 2U) << byName;
        EXPECT_TRUE(a->IsDuplicate && b->IsDuplicate) << byName;
        EXPECT_EQ(a->DupGroup, b->DupGroup) << byName;
    }
}

constexpr const char* kCannotDropPrivileges = "could not drop privileges";

// Runs `body` in a child process, as the unprivileged user "nobody" when the tests run as
// root (root reads every file and is held to no limit), else as ourselves, and returns what
// it returned, or kCannotDropPrivileges.
std::string asUnprivilegedUser(const std::function<std::string()>& body) {
    return test::inChildProcess([&body] {
        if (::geteuid() != 0 || test::becomeNobody())
            return body();
        return std::string(kCannotDropPrivileges);
    });
}

// Files that cannot be read have the checksum 0, like each other: they still match nothing.
TEST_P(DuplicatePhaseTest, UnreadableFilesNeverMatch) {
    const std::string content = randomText(6000, 17);
    created("open/a", content);
    created("open/d", content);
    created("locked/b", content);
    created("locked/c", content);
    scan();
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((tmp / "locked/b").c_str(), 0), 0);
    ASSERT_EQ(::chmod((tmp / "locked/c").c_str(), 0), 0);
    constexpr const char* kStillReadable = "a file of mode 0 is readable";
    const std::string found = asUnprivilegedUser([this] {
        // A user with the right to read every file (a capability) cannot test this.
        const int fd = ::open((tmp / "locked/b").c_str(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            return std::string(kStillReadable);
        }
        run();
        std::string text;
        for (const std::string& row : rows())
            text += row + ";";
        text += "crc b=" + std::to_string(file("locked/b")->Crc);
        return text;
    });
    if (found == kCannotDropPrivileges || found == kStillReadable)
        GTEST_SKIP() << "cannot make a file unreadable here: " << found;
    EXPECT_EQ(found, "1:open/d;1:open/a;crc b=0");
}

// With Rewrite Dates on, the files of another owner whose access times the system will not
// let us put back are named once, at the end of the phase's closing step.
TEST_P(DuplicatePhaseTest, SaysOnceHowManyAccessTimesCouldNotBePutBack) {
    const std::string content = randomText(6000, 23);
    created("a/one.bin", content);
    created("b/two.bin", content);
    for (const char* name : {"a/one.bin", "b/two.bin"})
        touch(name, 946684800); // read long ago: reading them marks them read again
    scan();
    for (const char* folder : {"", "a", "b"})
        ASSERT_EQ(::chmod((tmp / folder).c_str(), 0755), 0);
    ws.Options.RewriteDates = true;
    const std::string step = asUnprivilegedUser([this] { return run().Panels[1]; });
    if (step == kCannotDropPrivileges)
        GTEST_SKIP() << step;
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are the test user's own: their times can be set";
    EXPECT_EQ(step, "Done. Found dupes: 2 (You can save up to 6K); the access times of 2 files "
                    "could not be put back");
}

// A file that cannot be read is tried once in its run and is out of the search from then
// on, rather than tried again at every anchor: hundreds of files of one size that vanished
// since the scan cost a few hundred attempts to open a file, not tens of thousands, and the
// copies among them are still found.
TEST_P(DuplicatePhaseTest, AFileThatCouldNotBeReadIsNotTriedAgain) {
    constexpr int kGone = 200;
    const std::string copy = randomText(5000, 29);
    for (int i = 0; i < kGone; ++i)
        tmp.text("gone/" + std::to_string(i) + "/same.txt", randomText(5000, 300U + i));
    created("kept1/same.txt", copy);
    created("kept2/same.txt", copy);
    scan();
    std::filesystem::remove_all(tmp / "gone");
    for (const bool byName : {false, true}) {
        ws.Phases.PHCRC = !byName;
        ws.Phases.PHSizeName = byName;
        const std::uint64_t before = ReadOnlyFile::openAttempts();
        run();
        EXPECT_LT(ReadOnlyFile::openAttempts() - before, 3U * (kGone + 2)) << byName;
        EXPECT_EQ(rows(), (std::vector<std::string>{"1:kept2/same.txt", "1:kept1/same.txt"}))
            << byName;
    }
}

// A file stays open from its first read in its run to its last: its quick checksum, its
// comparisons and, once two files of the run differed, its full checksum cost one open,
// in each mode.
TEST_P(DuplicatePhaseTest, EachFileOfARunIsOpenedOnce) {
    std::string content = randomText(10000, 31);
    for (int i = 0; i < 4; ++i)
        created("copy" + std::to_string(i) + "/same.bin", content);
    content.back() ^= 1; // the same first 4096 bytes, another end
    for (int i = 0; i < 2; ++i)
        created("late" + std::to_string(i) + "/same.bin", content);
    created("other/same.bin", randomText(10000, 32));
    scan();
    for (const bool byName : {false, true}) {
        ws.Phases.PHCRC = !byName;
        ws.Phases.PHSizeName = byName;
        const std::uint64_t before = ReadOnlyFile::openAttempts();
        const HuntStatus status = run();
        EXPECT_EQ(ReadOnlyFile::openAttempts() - before, 7U) << byName;
        EXPECT_EQ(status.Panels[1], "Done. Found dupes: 6 (You can save up to 40K)") << byName;
    }
}

// Where the system grants no more threads (a limit on processes), the phase does the work
// on its own thread instead of failing.
TEST_P(DuplicatePhaseTest, NoThreadsToBeHadStillFindTheCopies) {
    scanThreeCopiesAndAnother();
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    const std::string found = asUnprivilegedUser([this] {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0)
            return std::string("no limit set");
        return run().Panels[1];
    });
    if (found == kCannotDropPrivileges)
        GTEST_SKIP() << "cannot run the case as an unprivileged user here";
    EXPECT_EQ(found, "Done. Found dupes: 3 (You can save up to 20K)");
}

// Stop leaves the groups found so far, a summary that counts them and the duplicated
// folders computed from them, while the workers had already judged further runs.
TEST_P(DuplicatePhaseTest, StopHalfwayKeepsWhatWasFound) {
    for (int k = 1; k <= 10; ++k) {
        const std::string content = randomText(static_cast<std::size_t>(k) * 1000, 100U + k);
        created("p" + std::to_string(k) + "/a", content);
        created("p" + std::to_string(k) + "/b", content);
    }
    scan();
    const HuntStatus status = run([this](const HuntStatus& s) {
        if (s.Panels[1].find("Dupes: 4 ") != std::string::npos)
            ws.StopRequested = true;
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:p10/b", "1:p10/a", "2:p9/b", "2:p9/a"}));
    EXPECT_EQ(status.Panels[1], "Done. Found dupes: 4 (You can save up to 19K)");
    EXPECT_EQ(duplicatedDirs(), (std::vector<std::string>{"p9", "p10"}));
    EXPECT_FALSE(file("p8/b")->IsDuplicate);
    EXPECT_EQ(file("p8/b")->Crc, 0U);
}

TEST_P(DuplicatePhaseTest, FullyDuplicatedFolders) {
    const std::string a = randomText(3000, 18);
    const std::string b = randomText(2500, 19);
    const std::string c = randomText(2000, 20);
    created("ref/x.dat", a);
    created("ref/unique", randomText(3001, 21));
    created("ref/y.dat", b);
    created("one/copy.dat", a);
    created("mixed/copy.dat", a);
    created("mixed/solo", randomText(3002, 22));
    created("aaa/y.dat", b); // last of all by path
    created("Dup/z", c);
    created("dup/z", c);
    created("dup/w", randomText(2001, 23));
    created("hidden/x.dat", a);
    tmp.dir("nothing");
    scan();
    unmark("hidden");
    run();
    EXPECT_EQ(duplicatedDirs(), (std::vector<std::string>{"one", "Dup", "aaa"}));
    EXPECT_FALSE(file("hidden/x.dat")->IsDuplicate);
    // AllFiles stays sorted by folder, descending, a to z as A to Z, then by name.
    std::vector<std::string> order;
    for (const TFileInfo* f : ws.Model.AllFiles)
        order.push_back(relative(*f));
    EXPECT_EQ(order, (std::vector<std::string>{
                         "ref/unique", "ref/x.dat", "ref/y.dat", "one/copy.dat", "mixed/copy.dat",
                         "mixed/solo", "hidden/x.dat", "dup/w", "dup/z", "Dup/z", "aaa/y.dat"}));
}

// The rows of the duplicate search done the plain way, one file at a time, as the phase must
// behave however it reads ahead: every marked non-empty entry not yet taken, in order of
// size and then newest first, is compared with each later entry of its size that is marked
// and not yet taken; a pair matches by name and bytes (PHStupid, PHSizeName) or by bytes
// (PHCRC, where equal bytes imply equal quick checksums).
std::vector<std::string> plainSearch(std::vector<TFileInfo*> files, const PhaseFlags& flags,
                                     const test::ScannedTree& tree) {
    sortBySize(files, FolderRanks(files));
    std::vector<bool> taken(files.size(), false);
    std::vector<std::string> result;
    int group = 0;
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        const TFileInfo& f = *files[i];
        if (!f.Dir->Marked || f.Size == 0 || taken[i])
            continue;
        for (std::size_t j = i + 1; j < files.size() && files[j]->Size == f.Size; ++j) {
            const TFileInfo& g = *files[j];
            if (taken[j] || !g.Dir->Marked)
                continue;
            const bool sameName = equalsIgnoringCase(f.Name, g.Name);
            const bool sameBytes = test::contentOf(filePath(f)) == test::contentOf(filePath(g));
            if (!(((flags.PHStupid || flags.PHSizeName) && sameName && sameBytes) ||
                  (flags.PHCRC && sameBytes)))
                continue;
            if (!taken[i])
                result.push_back(std::to_string(++group) + ":" + tree.relative(f));
            taken[i] = taken[j] = true;
            result.push_back(std::to_string(group) + ":" + tree.relative(g));
        }
    }
    return result;
}

// Many files share their size, their first 4096 bytes or their name; some folders are not
// marked. In every mode, and whatever the order AllFiles had and the workers, the phase
// lists what the plain search finds.
TEST_P(DuplicatePhaseTest, SameResultAsThePlainSearchOnARandomTree) {
    std::mt19937 random(24);
    const std::string head = randomText(4096, 25);
    for (int i = 0; i < 300; ++i) {
        const int size = 4100 + static_cast<int>(random() % 6);
        const auto body = static_cast<unsigned>(random() % 4);
        const std::string content =
            i % 3 == 0 ? randomText(static_cast<std::size_t>(size), body)
                       : head + randomText(static_cast<std::size_t>(size) - 4096, body);
        // 50 folders and 7 names give 300 different paths; names repeat across folders.
        tmp.text("d" + std::to_string(i % 50) + "/" + (i % 4 == 0 ? "F" : "f") +
                     std::to_string(i % 7),
                 content);
    }
    scan();
    unmark("d3");
    unmark("d7");
    std::shuffle(ws.Model.AllFiles.begin(), ws.Model.AllFiles.end(), random);

    struct Mode {
        bool crc, sizeName, stupid;
    };
    for (const Mode mode :
         {Mode{true, false, false}, Mode{false, true, false}, Mode{false, false, true},
          Mode{true, true, false}, Mode{true, false, true}}) {
        ws.Phases.PHCRC = mode.crc;
        ws.Phases.PHSizeName = mode.sizeName;
        ws.Phases.PHStupid = mode.stupid;
        const std::vector<std::string> expected = plainSearch(ws.Model.AllFiles, ws.Phases, *this);
        EXPECT_GT(expected.size(), 20U);
        run();
        EXPECT_EQ(rows(), expected) << mode.crc << mode.sizeName << mode.stupid;
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, DuplicatePhaseTest, testing::Values(0U, 3U));

} // namespace
} // namespace vorsetta
