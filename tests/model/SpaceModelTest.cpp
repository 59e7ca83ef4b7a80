#include "model/SpaceModel.h"
#include "platform/FileTime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vorsetta {
namespace {

std::unique_ptr<TDirInfo> node(const std::string& text) {
    auto record = std::make_unique<TDirInfo>();
    record->Text = text;
    return record;
}

std::vector<std::string> textsInTreeOrder(const SpaceModel& model) {
    std::vector<std::string> texts;
    model.forEachNode([&texts](TDirInfo& n) { texts.push_back(n.Text); });
    return texts;
}

TEST(SpaceModel, FilesGoToAllFilesAndTheirDirectoryInOrder) {
    SpaceModel model;
    TDirInfo* root = model.addNode(nullptr, node("r"));
    TDirInfo* sub = model.addNode(root, node("s"));
    TFileInfo* a = model.addFile(root, "a.txt");
    TFileInfo* b = model.addFile(sub, std::string_view("b\xff\0c", 4));
    EXPECT_EQ(model.AllFiles, (std::vector<TFileInfo*>{a, b}));
    EXPECT_EQ(root->Files, std::vector<TFileInfo*>{a});
    EXPECT_EQ(b->Dir, sub);
    EXPECT_EQ(b->Name.view(), std::string_view("b\xff\0c", 4)); // bytes kept as they are
    EXPECT_EQ(sub->Parent, root);
    EXPECT_EQ(sub->Level, 1);
}

// A scan's records join AllFiles at once, in the order a depth-first walk met them: each
// folder's files with those of a subfolder inserted where the subfolder was added. A folder
// given room keeps its records side by side; one past its room, or moved in or out, makes
// the list keep pointers of its own, in the same order.
TEST(SpaceModel, ScannedFilesAreListedInWalkOrder) {
    SpaceModel model;
    TDirInfo* root = model.addNode(nullptr, node("r"));
    model.reserveFiles(root, 3);
    TFileInfo* a = model.addScannedFile(root, "a");
    TDirInfo* empty = model.addNode(root, node("empty"));
    TDirInfo* sub = model.addNode(root, node("s"));
    model.reserveFiles(sub, 2);
    TFileInfo* b = model.addScannedFile(sub, "b");
    TDirInfo* deep = model.addNode(sub, node("d"));
    TFileInfo* c = model.addScannedFile(deep, "c"); // no room given: one of its own
    TFileInfo* d = model.addScannedFile(deep, "d"); // and the next beside it
    TFileInfo* e = model.addScannedFile(sub, "e");
    TFileInfo* f = model.addScannedFile(sub, "f"); // past the room
    TFileInfo* g = model.addScannedFile(root, "g");
    EXPECT_THROW(model.addFile(root, "early"), std::logic_error);
    EXPECT_TRUE(model.AllFiles.empty());
    model.listScannedFiles(*root);
    model.listScannedFiles(*root); // nothing left to list
    EXPECT_EQ(model.AllFiles, (std::vector<TFileInfo*>{a, b, c, d, e, f, g}));
    EXPECT_EQ(root->Files, (std::vector<TFileInfo*>{a, g}));
    EXPECT_EQ(sub->Files, (std::vector<TFileInfo*>{b, e, f}));
    EXPECT_EQ(deep->Files, (std::vector<TFileInfo*>{c, d}));
    EXPECT_TRUE(empty->Files.empty());
    EXPECT_EQ(g, a + 1);
    EXPECT_EQ(e, b + 1);
    EXPECT_EQ(d, c + 1);
    EXPECT_EQ(f->Dir, sub);
    EXPECT_EQ(f->Name.view(), "f");

    TFileInfo* h = model.addFile(deep, "h");
    EXPECT_EQ(model.AllFiles.back(), h);
    EXPECT_EQ(deep->Files, (std::vector<TFileInfo*>{c, d, h}));
    root->Files.push_back(e);
    sub->Files.eraseIf([](const TFileInfo* file) { return file->Name.view() != "f"; });
    EXPECT_EQ(root->Files, (std::vector<TFileInfo*>{a, g, e}));
    EXPECT_EQ(sub->Files, std::vector<TFileInfo*>{f});
    std::vector<TFileInfo*> iterated;
    for (TFileInfo* file : deep->Files)
        iterated.push_back(file);
    EXPECT_EQ(iterated, (std::vector<TFileInfo*>{c, d, h}));
}

TEST(SpaceModel, PathsFromTheRootAndBelowAFolder) {
    SpaceModel model;
    TDirInfo* slash = model.addNode(nullptr, node("/"), "/");
    TDirInfo* usr = model.addNode(slash, node("usr"), "usr");
    TDirInfo* share = model.addNode(usr, node("share"), "share");
    TDirInfo* home = model.addNode(nullptr, node("/home"), "/home/");
    TDirInfo* me = model.addNode(home, node("me"), "me");
    struct Case {
        const TDirInfo* Dir;
        const TDirInfo* Ancestor;
        std::string Last;
        std::string Below;
    };
    EXPECT_EQ(slash->Path(), "/");
    EXPECT_EQ(share->Path(), "/usr/share");
    EXPECT_EQ(me->Path(), "/home/me");
    for (const Case& c : std::vector<Case>{{share, slash, "a.txt", "usr/share/a.txt"},
                                           {share, usr, "a.txt", "share/a.txt"},
                                           {share, share, "a.txt", "a.txt"},
                                           {share, slash, "", "usr/share"},
                                           {share, share, "", ""},
                                           {me, home, "b", "me/b"}})
        EXPECT_EQ(c.Dir->PathBelow(*c.Ancestor, c.Last), c.Below) << c.Below;
}

TEST(SpaceModel, SortTreeSortsEveryLevelAndRenumbersRows) {
    SpaceModel model;
    TDirInfo* z = model.addNode(nullptr, node("z"));
    TDirInfo* a = model.addNode(nullptr, node("a"));
    model.addNode(z, node("y"));
    model.addNode(z, node("b"));
    TDirInfo* c = model.addNode(a, node("c"));
    model.addNode(c, node("e"));
    model.addNode(c, node("d"));
    model.sortTree([](const TDirInfo& node) { return node.Text; });
    EXPECT_EQ(textsInTreeOrder(model),
              (std::vector<std::string>{"a", "c", "d", "e", "z", "b", "y"}));
    EXPECT_EQ(z->Row, 1);
    EXPECT_EQ(c->Children[0]->Text, "d");
    EXPECT_EQ(c->Children[0]->Row, 0);

    std::vector<std::string> walked;
    for (const TDirInfo* n = model.Roots.front().get(); n != nullptr; n = model.nextInTreeOrder(n))
        walked.push_back(n->Text);
    EXPECT_EQ(walked, textsInTreeOrder(model));
}

// A tree this large has its keys made and its levels sorted on several threads: every
// level still comes out in order, equal texts in the order they were added, each node where
// its Row, Level and Parent say.
TEST(SpaceModel, SortTreeOfALargeTreeKeepsEveryLevelInOrder) {
    SpaceModel model;
    TDirInfo* top = model.addNode(nullptr, node("top"));
    std::uint32_t seed = 7;
    for (int i = 0; i < 300; ++i) {
        TDirInfo* folder = model.addNode(top, node("f" + std::to_string((i * 37) % 300)));
        for (int j = 0; j < 100; ++j) {
            seed = seed * 1103515245U + 12345U;
            TDirInfo* leaf = model.addNode(folder, node("n" + std::to_string(seed % 50)));
            leaf->FileCount = j; // the order in which it was added
        }
    }
    // And one folder wide enough to be sorted in slices and merged.
    TDirInfo* wide = model.addNode(top, node("wide"));
    for (int j = 0; j < 25000; ++j) {
        seed = seed * 1103515245U + 12345U;
        model.addNode(wide, node("w" + std::to_string(seed % 1000)))->FileCount = j;
    }
    model.sortTree([](const TDirInfo& n) { return n.Text; });
    model.forEachNode([](TDirInfo& n) {
        for (std::size_t i = 0; i < n.Children.size(); ++i) {
            const TDirInfo& child = *n.Children[i];
            ASSERT_EQ(child.Row, static_cast<std::int32_t>(i));
            ASSERT_EQ(child.Level, n.Level + 1);
            ASSERT_EQ(child.Parent, &n);
            if (i == 0)
                continue;
            const TDirInfo& before = *n.Children[i - 1];
            ASSERT_LE(before.Text, child.Text);
            if (before.Text == child.Text) {
                ASSERT_LT(before.FileCount, child.FileCount);
            }
        }
    });
    EXPECT_EQ(model.directoryCount(), std::size_t{55302});
    EXPECT_EQ(wide->Children.size(), std::size_t{25000});
}

TEST(SpaceModel, ReleaseEmptiesEverythingAndReservesRoom) {
    SpaceModel model;
    TDirInfo* parent = nullptr;
    // A deep chain must be released without recursing once per level.
    for (int i = 0; i < 100000; ++i)
        parent = model.addNode(parent, node("d"));
    model.addFile(parent, "f");
    model.DuplicatedDirs.push_back(parent);
    model.release();
    EXPECT_TRUE(model.Roots.empty());
    EXPECT_TRUE(model.AllFiles.empty());
    EXPECT_TRUE(model.DuplicatedDirs.empty());
    EXPECT_GE(model.AllFiles.capacity(), SpaceModel::kReservedFiles);
    EXPECT_EQ(model.directoryCount(), 0U);
}

TEST(SpaceModel, FileRecordsStayCompact) {
    EXPECT_LE(sizeof(TFileInfo), 72U);
    EXPECT_EQ(sizeof(NameRef), 8U);
}

TEST(NameArena, KeepsNamesOfEveryLengthWhole) {
    // Around the length that no longer fits in the reference itself, and past a block.
    NameArena arena;
    std::vector<std::pair<NameRef, std::string>> stored;
    for (const std::size_t length : {0UL, 1UL, 255UL, 65534UL, 65535UL, 65536UL, 300000UL}) {
        std::string text(length, 'n');
        for (std::size_t i = 0; i < length; i += 7)
            text[i] = static_cast<char>(i % 251); // zero bytes included
        stored.emplace_back(arena.store(text), text);
    }
    for (const auto& [ref, text] : stored) {
        EXPECT_EQ(ref.view(), text);
        EXPECT_EQ(ref.size(), text.size());
        EXPECT_EQ(ref.empty(), text.empty());
    }
    EXPECT_TRUE(NameRef().view().empty());
}

TEST(FileTime, ConvertsUnixTimesAndClampsThoseBeyondItsRange) {
    constexpr auto kLast = static_cast<FileTime>(INT64_MAX); // 30828-09-14, the last FILETIME
    struct Case {
        std::int64_t seconds;
        std::uint32_t nanoseconds;
        FileTime ticks;
    };
    const Case cases[] = {
        {0, 0, kUnixEpochTicks},
        {977428800, 123456789, 126219024001234567ULL}, // 2000-12-21 20:00 UTC
        {-11644473600, 0, 0},                          // 1601-01-01: the "no date" value
        {-11644473601, 0, 0},                          // before 1601
        {910692730085, 477580700, kLast},              // exactly the last
        {910692730085, 477580800, kLast},
        {99999999999999, 0, kLast}, // a date some file systems keep, far past the last
        {INT64_MAX, 999999999, kLast},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileTimeFromUnix(c.seconds, c.nanoseconds), c.ticks) << c.seconds;
        if (c.ticks != 0 && c.ticks != kLast) {
            const timespec back = unixFromFileTime(c.ticks);
            EXPECT_EQ(back.tv_sec, c.seconds);
            EXPECT_EQ(back.tv_nsec, c.nanoseconds / 100 * 100);
        }
    }
}

} // namespace
} // namespace vorsetta
