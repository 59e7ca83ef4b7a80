#include "scan/DriveScanner.h"
#include "model/FilePath.h"
#include "model/SpaceModel.h"
#include "platform/DiskFreeSpace.h"
#include "platform/MountTable.h"
#include "scan/ListingMemory.h"
#include "support/ModelLookup.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace vorsetta {
namespace {

namespace fs = std::filesystem;
using test::nodeAt;
using test::TempDir;

// A mount table with one entry that makes `folder` a mount of its own device.
MountTable mountAt(const std::string& folder, const std::string& options = "rw",
                   const std::string& type = "ext4") {
    struct stat st {};
    ::stat(folder.c_str(), &st);
    MountEntry entry;
    entry.Device = st.st_dev;
    entry.Root = "/";
    entry.MountPoint = folder;
    entry.MountOptions = options;
    entry.FileSystem = type;
    entry.Source = "none";
    return {entry};
}

std::int32_t clusterOf(const std::string& path) {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::int32_t cluster = 0;
    EXPECT_TRUE(BKGetDiskFreeSpace(path, total, free, cluster));
    return cluster;
}

// A scan of a tree that stands still gives each folder its records side by side: no folder
// keeps pointers of its own.
void expectFilesSideBySide(const SpaceModel& model) {
    model.forEachNode([](TDirInfo& node) {
        EXPECT_EQ(node.Files.heapBytes(), 0U) << node.Path();
        for (std::size_t i = 0; i < node.Files.size(); ++i)
            ASSERT_EQ(node.Files[i], node.Files[0] + i) << node.Path();
    });
}

struct Scan {
    SpaceModel model;
    std::vector<std::string> pumped;
    ScanOutcome outcome{};
    std::int32_t files = 0;

    explicit Scan(const std::vector<ScanRequest>& drives, MountTable mounts = {}) {
        DriveScanner scanner(model, std::move(mounts), [this](const ScanStatus& status) {
            pumped.push_back(std::string(status.Activity) + "|" + std::string(status.Path));
        });
        outcome = scanner.scanDrives(drives);
        files = scanner.FFileCount;
    }
};

TEST(DriveScanner, BuildsTotalsSlackAndTreeOfARealFolder) {
    TempDir tmp;
    tmp.file("a.bin", 5000);
    tmp.file("sub/b.bin", 4096);
    tmp.file("sub/deeper/c.bin", 1);
    tmp.dir("empty");
    const std::int32_t cluster = clusterOf(tmp.path());
    ASSERT_GT(cluster, 0);

    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));
    ASSERT_EQ(scan.outcome, ScanOutcome::Done);
    EXPECT_EQ(scan.files, 3);
    ASSERT_EQ(scan.model.Roots.size(), 1U);
    const TDirInfo& root = *scan.model.Roots[0];
    EXPECT_EQ(root.Text, tmp.path() + "  (ext4)");
    EXPECT_EQ(root.ImageIndex, kImageDriveMarked);
    EXPECT_TRUE(root.Marked && root.Scanned && !root.CompressedOrRemote);
    EXPECT_EQ(root.Size, 5000U + 4096U + 1U);
    EXPECT_EQ(root.FileCount, 3);
    EXPECT_EQ(root.ClusterSize, cluster);

    const auto c = static_cast<std::uint64_t>(cluster);
    const auto slack = [](std::uint64_t size, std::uint64_t unit) {
        return size % unit ? unit - size % unit : 0;
    };
    // Three subfolders (sub, sub/deeper, empty) each cost one cluster of their parent.
    const std::uint64_t expected0 = slack(5000, c) + slack(4096, c) + slack(1, c) + 3 * c;
    EXPECT_EQ(root.Waste[0], expected0);
    for (int k = 1; k < kWasteSlots; ++k) {
        const std::uint64_t h = hypotheticalCluster(k);
        EXPECT_EQ(root.Waste[static_cast<std::size_t>(k)],
                  slack(5000, h) + slack(4096, h) + slack(1, h) + 3 * h);
    }
    const TDirInfo* empty = nodeAt(scan.model, tmp / "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Waste, WasteArray{});
    EXPECT_EQ(empty->LastAccess, 0U);
    EXPECT_EQ(empty->Text, "empty");
    EXPECT_EQ(empty->ImageIndex, kImageDirMarked);

    // Pumped: freeing, every directory once, the root's end, sorting; the last two go on
    // pumping while they take long, so repeats of them say nothing.
    std::vector<std::string> steps = scan.pumped;
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    const std::string rootStep = "Scanning files|" + tmp.path();
    ASSERT_EQ(steps.size(), 2U + 4U + 1U);
    EXPECT_EQ(steps.front(), "Freeing memory|");
    EXPECT_EQ(steps[1], rootStep);
    EXPECT_EQ(steps[steps.size() - 2], rootStep);
    EXPECT_EQ(steps.back(), "Sorting|");
}

TEST(DriveScanner, AllFilesFollowsTheListingDepthFirstAndTheTreeIsSorted) {
    TempDir tmp;
    for (const char* name : {"m", "B", "a", "z/y", "z/b", "Q/q", "c/d/e"})
        tmp.file(std::string(name) + "/f1", 10);
    tmp.file("top", 1);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));

    // The reference order: readdir order, each folder's files where the folder was listed.
    std::vector<std::string> expected;
    std::vector<fs::directory_iterator> stack{fs::directory_iterator(tmp.path())};
    while (!stack.empty()) {
        if (stack.back() == fs::directory_iterator()) {
            stack.pop_back();
            continue;
        }
        const fs::directory_entry entry = *stack.back();
        stack.back()++;
        if (entry.is_directory() && !entry.is_symlink())
            stack.emplace_back(entry.path());
        else
            expected.push_back(entry.path().string());
    }
    std::vector<std::string> actual;
    for (const TFileInfo* file : scan.model.AllFiles)
        actual.push_back(filePath(*file));
    EXPECT_EQ(actual, expected);
    expectFilesSideBySide(scan.model);

    // Every level sorted by text (the tests run in the C locale: byte order).
    scan.model.forEachNode([](TDirInfo& node) {
        for (std::size_t i = 1; i < node.Children.size(); ++i) {
            EXPECT_LT(node.Children[i - 1]->Text, node.Children[i]->Text);
            EXPECT_EQ(node.Children[i]->Row, static_cast<std::int32_t>(i));
        }
    });
    EXPECT_EQ(scan.model.Roots[0]->Children.front()->Text, "B");
}

TEST(DriveScanner, ArchiveFolderOnlyDirectlyUnderTheRoot) {
    TempDir tmp;
    tmp.file("qVR tRAY/kept.bin", 10);
    tmp.file("qVR tRAY/inner/x", 1);
    tmp.file("sub/Qvr Tray/y", 1);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));
    const TDirInfo* archive = nodeAt(scan.model, tmp / "qVR tRAY");
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(archive->IsArchive);
    EXPECT_FALSE(archive->Marked);
    EXPECT_EQ(archive->ImageIndex, kImageArchive);
    EXPECT_EQ(archive->FileCount, 2); // its files are in the model all the same
    const TDirInfo* inner = nodeAt(scan.model, tmp / "qVR tRAY/inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->Marked && !inner->IsArchive);
    const TDirInfo* deeper = nodeAt(scan.model, tmp / "sub/Qvr Tray");
    ASSERT_NE(deeper, nullptr);
    EXPECT_FALSE(deeper->IsArchive);
    EXPECT_TRUE(deeper->Marked);
}

TEST(DriveScanner, CompressedVolumeHasNoSlackAnywhere) {
    TempDir tmp;
    tmp.file("a", 5000);
    tmp.file("d/b", 7);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path(), "rw,compress=zstd:3", "btrfs"));
    const TDirInfo& root = *scan.model.Roots[0];
    EXPECT_EQ(root.Text, tmp.path() + "  (btrfs) Compressed");
    EXPECT_TRUE(root.CompressedOrRemote);
    EXPECT_EQ(root.Size, 5007U);
    EXPECT_EQ(root.FileCount, 2);
    EXPECT_NE(root.LastAccess, 0U);
    scan.model.forEachNode([](TDirInfo& node) {
        EXPECT_TRUE(node.CompressedOrRemote);
        EXPECT_EQ(node.Waste, WasteArray{});
    });
    for (const TFileInfo* file : scan.model.AllFiles)
        EXPECT_EQ(file->Waste(), 0U);
}

TEST(DriveScanner, RemoteVolumeHasNoSlack) {
    TempDir tmp;
    tmp.file("a", 5000);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path(), "rw", "nfs4"));
    EXPECT_TRUE(scan.model.Roots[0]->CompressedOrRemote);
    EXPECT_EQ(scan.model.Roots[0]->Waste, WasteArray{});
    EXPECT_EQ(scan.model.Roots[0]->Text, tmp.path() + "  (nfs4)");
}

TEST(DriveScanner, LinksOddNamesAndRecordFields) {
    TempDir tmp;
    tmp.dir("target");
    tmp.file("target/inside", 100);
    ASSERT_EQ(::symlink("target", (tmp / "link").c_str()), 0);
    const std::string odd = std::string("bad\xff\xfe name");
    tmp.file(odd, 3);
    tmp.file(".hidden", 1);
    ::chmod((tmp / ".hidden").c_str(), 0444);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));

    std::map<std::string, const TFileInfo*> byName;
    for (const TFileInfo* file : scan.model.AllFiles)
        byName[std::string(file->Name.view())] = file;
    ASSERT_EQ(byName.size(), 4U); // the link is a file; what it points at is scanned once
    const TFileInfo* link = byName.at("link");
    EXPECT_TRUE(link->isSymlink());
    EXPECT_EQ(link->Size, 6U); // lstat size: the length of "target"
    EXPECT_EQ(link->Attributes & kAttrArchive, 0U);
    ASSERT_TRUE(byName.count(odd));
    EXPECT_TRUE(byName.at(odd)->isRegular());

    const TFileInfo* hidden = byName.at(".hidden");
    EXPECT_EQ(hidden->Attributes & (kAttrHidden | kAttrReadOnly | kAttrArchive),
              kAttrHidden | kAttrReadOnly | kAttrArchive);
    struct stat st {};
    ::lstat((tmp / ".hidden").c_str(), &st);
    EXPECT_EQ(hidden->Inode, st.st_ino);
    EXPECT_EQ(hidden->LastWrite,
              fileTimeFromUnix(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec)));
    EXPECT_EQ(hidden->LastAccess,
              fileTimeFromUnix(st.st_atim.tv_sec, static_cast<std::uint32_t>(st.st_atim.tv_nsec)));
    EXPECT_NE(hidden->Created, 0U);
}

TEST(DriveScanner, ChainDeeperThanPathMaxScans) {
    TempDir tmp;
    constexpr int kDepth = 5000;
    int fd = ::open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < kDepth; ++i) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        ASSERT_GE(fd, 0);
        if (i % 1000 == 999) { // a file and a sibling folder now and then, reached after deep work
            const int f = ::openat(fd, "f", O_WRONLY | O_CREAT, 0644);
            ASSERT_EQ(::write(f, "12345", 5), 5);
            ::close(f);
            ASSERT_EQ(::mkdirat(fd, "e", 0755), 0);
        }
    }
    ::close(fd);
    // However deep the walk goes, it holds a bounded number of descriptors and leaks none.
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openDescriptors();
    auto most = before;
    SpaceModel model;
    DriveScanner scanner(model, mountAt(tmp.path()),
                         [&](const ScanStatus&) { most = std::max(most, openDescriptors()); });
    ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
    EXPECT_LT(most - before, 200);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(model.directoryCount(), 1U + kDepth + kDepth / 1000);
    EXPECT_EQ(scanner.FFileCount, kDepth / 1000);
    EXPECT_EQ(model.Roots[0]->Size, 5U * (kDepth / 1000));
    std::size_t longest = 0;
    model.forEachNode([&longest](TDirInfo& n) { longest = std::max(longest, n.Path().size()); });
    EXPECT_GT(longest, static_cast<std::size_t>(PATH_MAX));
    // A folder keeps its name, not its path: its memory does not grow with its depth.
    EXPECT_LT(model.memoryBytes() / model.directoryCount(), 1024U);
    // With tmp.path() released later by TempDir; the deep chain must go with it too.
}

TEST(DriveScanner, MountPointInsideARootIsNotEntered) {
    TempDir tmp;
    tmp.file("a", 10);
    tmp.file("mnt/other", 1000);
    MountTable mounts = mountAt(tmp.path());
    MountTable inner = mountAt(tmp / "mnt");
    mounts.push_back(inner[0]);
    // Not even opened: opening it would set off an automount or wait on a network server.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (tmp / "mnt").c_str(), IN_OPEN), 0);
    Scan scan({{tmp.path(), true}}, mounts);
    alignas(inotify_event) char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the mount point was opened";
    ::close(watch);
    EXPECT_EQ(scan.model.Roots[0]->FileCount, 1);
    const TDirInfo* mnt = nodeAt(scan.model, tmp / "mnt");
    ASSERT_NE(mnt, nullptr);
    EXPECT_EQ(mnt->FileCount, 0);
    EXPECT_TRUE(mnt->Children.empty());
}

// A bind mount made after the mount table was read: the same device, so only its mount id
// tells that the walk would leave the root's mount.
TEST(DriveScanner, ABindMountThatAppearedAfterTheMountTableIsNotEntered) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a bind mount needs root";
    TempDir tmp;
    tmp.file("a", 10);
    tmp.file("elsewhere/big", 1000);
    const std::string mnt = tmp.dir("mnt");
    if (::mount((tmp / "elsewhere").c_str(), mnt.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "this system refuses a bind mount: " << std::strerror(errno);
    struct Unmount {
        std::string Path;
        ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
    } unmount{mnt};
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));
    EXPECT_EQ(scan.model.Roots[0]->FileCount, 2); // a and elsewhere/big, not big again
    const TDirInfo* node = nodeAt(scan.model, mnt);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->FileCount, 0);
}

TEST(DriveScanner, TickedUntickedMissingAndOverlappingRoots) {
    TempDir tmp;
    tmp.file("one/a", 1);
    tmp.file("two/b", 2);
    MountTable mounts = mountAt(tmp.path());

    Scan none({{tmp / "one", false}}, mounts);
    EXPECT_EQ(none.outcome, ScanOutcome::NoDriveMarked);
    EXPECT_TRUE(none.pumped.empty());

    Scan scan(
        {{tmp / "two", true}, {tmp / "one", false}, {tmp / "gone", true}, {tmp / "gone2", false}},
        mounts);
    ASSERT_EQ(scan.outcome, ScanOutcome::Done);
    ASSERT_EQ(scan.model.Roots.size(), 2U); // roots whose query fails are dropped
    const TDirInfo& placeholder = *scan.model.Roots[0];
    EXPECT_EQ(placeholder.Path(), tmp / "one");
    EXPECT_EQ(placeholder.Text, tmp / "one" + "  (ext4)");
    EXPECT_FALSE(placeholder.Marked || placeholder.Scanned);
    EXPECT_EQ(placeholder.ImageIndex, kImageDriveUnmarked);
    EXPECT_GT(placeholder.ClusterSize, 0);
    EXPECT_TRUE(scan.model.Roots[1]->Scanned);
    EXPECT_EQ(scan.files, 1);

    SpaceModel model;
    model.addNode(nullptr, std::make_unique<TDirInfo>());
    DriveScanner scanner(model, mounts, {});
    EXPECT_EQ(scanner.scanDrives({{tmp.path(), true}, {tmp / "one", true}}),
              ScanOutcome::RootsOverlap);
    EXPECT_NE(scanner.message().find("one lies inside the other"), std::string::npos);
    EXPECT_EQ(model.Roots.size(), 1U); // nothing changed
    EXPECT_EQ(scanner.scanDrives({{tmp / "one", true}, {tmp / "one", true}}),
              ScanOutcome::RootsOverlap);
}

TEST(DriveScanner, RootsThatReachOneFolderThroughTwoMountsOverlap) {
    // A bind mount of a folder of the same file system: srv shows what data/www holds.
    TempDir tmp;
    tmp.file("data/www/f", 1);
    tmp.dir("srv");
    tmp.dir("one");
    MountTable mounts = mountAt(tmp.path());
    MountEntry bind = mounts[0];
    bind.MountPoint = tmp / "srv";
    bind.Root = "/data/www";
    mounts.push_back(bind);
    struct Case {
        std::vector<ScanRequest> roots;
        std::string message;
    };
    const Case cases[] = {
        {{{tmp.path(), true}, {tmp / "srv", true}},
         "Cannot scan both " + tmp.path() + " and " + tmp / "srv" + ": one lies inside the other"},
        {{{tmp / "srv", true}, {tmp / "data", true}},
         "Cannot scan both " + tmp / "data" + " and " + tmp / "srv" +
             ": one lies inside the other"},
        {{{tmp / "srv", true}, {tmp / "data/www", true}},
         "Cannot scan both " + tmp / "srv" + " and " + tmp / "data/www" +
             ": they are the same folder"},
        {{{tmp / "one", true}, {tmp / "srv", true}}, ""},
        {{{tmp / "data/www", true}, {tmp / "srv", false}}, ""}, // the bind mount not ticked
    };
    for (const Case& c : cases) {
        SpaceModel model;
        DriveScanner scanner(model, mounts, {});
        EXPECT_EQ(scanner.overlapOf(c.roots), c.message);
    }
}

TEST(DriveScanner, FoldersThatVanishOrChangeDuringTheScan) {
    TempDir tmp;
    const std::vector<std::string> folders = {"p", "q", "r", "s"};
    for (const std::string& folder : folders)
        tmp.file(folder + "/f", 100);
    // When the walk enters the first of the four, the other three are listed but not yet
    // entered: one goes, one becomes a file, one a symbolic link.
    std::string first;
    SpaceModel model;
    // On one thread nothing is opened before the walk comes to it.
    DriveScanner scanner(model, mountAt(tmp.path()), [&](const ScanStatus& status) {
        if (!first.empty() || status.Activity != "Scanning files" || status.Path == tmp.path())
            return;
        first = fs::path(status.Path).filename();
        std::vector<std::string> others;
        for (const std::string& folder : folders)
            if (folder != first)
                others.push_back(folder);
        for (const std::string& other : others)
            fs::remove_all(tmp / other);
        tmp.file(others[1], 7);
        ASSERT_EQ(::symlink("p", (tmp / others[2]).c_str()), 0);
    });
    scanner.setThreads(1);
    ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
    const TDirInfo& root = *model.Roots[0];
    ASSERT_EQ(root.Children.size(), 1U);
    EXPECT_EQ(root.Children[0]->Text, first);
    EXPECT_EQ(root.FileCount, 3); // first/f, the new file and the link
    EXPECT_EQ(root.Size, 100U + 7U + 1U);
    EXPECT_EQ(scanner.FFileCount, 3);
    EXPECT_EQ(model.AllFiles.size(), 3U);
}

// Folders that became files after the listing join their parent's files where the listing
// had them, also when a subfolder entered in between took its records after the parent's:
// the parent's list then keeps pointers of its own, in the same order.
TEST(DriveScanner, FoldersThatBecameFilesKeepTheirPlaceInTheListing) {
    TempDir tmp;
    for (const char* folder : {"p", "q", "r", "s"})
        tmp.file(std::string(folder) + "/f", 100);
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(tmp.path()))
        listed.push_back(entry.path().filename());
    // The first folder is entered; the second and fourth become files before the walk comes
    // to them, the third stays a folder.
    bool changed = false;
    SpaceModel model;
    DriveScanner scanner(model, mountAt(tmp.path()), [&](const ScanStatus& status) {
        if (changed || status.Path != tmp / listed[0])
            return;
        changed = true;
        for (const std::size_t i : {1U, 3U}) {
            fs::remove_all(tmp / listed[i]);
            tmp.file(listed[i], 7);
        }
    });
    scanner.setThreads(1);
    ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
    std::vector<std::string> actual;
    for (const TFileInfo* file : model.AllFiles)
        actual.push_back(filePath(*file));
    EXPECT_EQ(actual, (std::vector<std::string>{tmp / (listed[0] + "/f"), tmp / listed[1],
                                                tmp / (listed[2] + "/f"), tmp / listed[3]}));
    const TDirInfo& root = *model.Roots[0];
    ASSERT_EQ(root.Files.size(), 2U);
    EXPECT_EQ(root.Files[0]->Name.view(), listed[1]);
    EXPECT_EQ(root.Files[1]->Name.view(), listed[3]);
    EXPECT_EQ(root.FileCount, 4);
    EXPECT_GT(root.Files.heapBytes(), 0U); // the case this test is for
}

// Listing a folder would mark it read (relatime does so for an access time older than a
// day); the scan opens folders with O_NOATIME, so their access times stay as they were.
TEST(DriveScanner, LeavesTheAccessTimesOfFoldersAlone) {
    TempDir tmp;
    tmp.file("sub/f", 1);
    const std::int64_t old = 946684800; // 2000-01-01
    for (const std::string& folder : {tmp.path(), tmp / "sub"})
        test::setTimes(folder, old, old);
    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));
    ASSERT_EQ(scan.model.AllFiles.size(), 1U);
    for (const std::string& folder : {tmp.path(), tmp / "sub"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, old) << folder;
    }
}

TEST(DriveScanner, UnreadableFolderKeepsItsNodeWithZeroTotals) {
    TempDir tmp;
    tmp.file("open/a", 10);
    tmp.file("closed/secret", 100);
    ::chmod(tmp.path().c_str(), 0755);
    ::chmod((tmp / "open").c_str(), 0755);
    ::chmod((tmp / "open/a").c_str(), 0644);
    ::chmod((tmp / "closed").c_str(), 0);
    const std::string root = tmp.path();
    // Listed but not searchable: its entries cannot be looked at, so it is not read whole.
    tmp.file("listed/hidden", 5);
    ::chmod((tmp / "listed").c_str(), 0444);
    // Root reads every folder; the case needs an ordinary user.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && !test::becomeNobody())
                std::_Exit(3);
            Scan scan({{root, true}}, mountAt(root));
            const TDirInfo* closed = nodeAt(scan.model, root + "/closed");
            const TDirInfo* open = nodeAt(scan.model, root + "/open");
            const bool ok = scan.outcome == ScanOutcome::Done && closed != nullptr &&
                            open != nullptr && closed->FileCount == 0 && closed->Size == 0 &&
                            closed->ReadError == EACCES && open->ReadError == 0 &&
                            scan.model.Roots[0]->ReadError == 0 &&
                            nodeAt(scan.model, root + "/listed")->ReadError == EACCES &&
                            scan.model.Roots[0]->FileCount == 1;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Everything a scan's model shows: every folder's path and figures in tree order, then every
// file in AllFiles order.
std::string modelText(const SpaceModel& model) {
    std::string text;
    model.forEachNode([&text](TDirInfo& dir) {
        text += dir.Path() + " " + dir.Text + " " + std::to_string(dir.Size) + " " +
                std::to_string(dir.FileCount) + " " + std::to_string(dir.LastAccess);
        for (std::uint64_t waste : dir.Waste)
            text += " " + std::to_string(waste);
        text += "\n";
    });
    for (const TFileInfo* file : model.AllFiles)
        text += filePath(*file) + " " + std::to_string(file->Size) + "\n";
    return text;
}

// A pool of threads in a bushy tree would hold many folders open for their subfolders; under
// a low descriptor limit it lets them go and opens them again, and the model stays the same.
TEST(DriveScanner, ManyThreadsUnderALowDescriptorLimitGiveTheOneThreadModel) {
    TempDir tmp;
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b)
            for (int c = 0; c < 8; ++c) {
                const std::string folder =
                    std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c);
                tmp.file(folder + "/f", static_cast<std::uint64_t>(a * 100 + b * 10 + c));
                tmp.dir(folder + "/e");
            }
    const std::string root = tmp.path();
    const std::string failure = test::inChildProcess([&root]() -> std::string {
        const rlimit low{64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &low) != 0)
            return "setrlimit failed";
        std::string texts[2];
        std::size_t peak = 0;
        for (unsigned threads : {1U, 12U}) {
            SpaceModel model;
            DriveScanner scanner(model, mountAt(root), {});
            scanner.setThreads(threads);
            if (scanner.scanDrives({{root, true}}) != ScanOutcome::Done)
                return "scan failed";
            texts[threads == 1 ? 0 : 1] = modelText(model);
            peak = scanner.peakOpenFolders();
        }
        if (texts[0] != texts[1])
            return "the models differ";
        if (texts[0].find(root + "/7/7/7/e") == std::string::npos)
            return "the tree was not scanned whole";
        return peak <= 48 ? "" : "peak of " + std::to_string(peak) + " descriptors";
    });
    EXPECT_EQ(failure, "");
}

// Folders that go, come back and turn into files while many threads scan them: whatever the
// walk met, the model adds up and no descriptor is left open.
TEST(DriveScanner, ATreeChangingUnderAParallelScanGivesAModelThatAddsUp) {
    TempDir tmp;
    const auto folder = [](int i) { return std::to_string(i % 10) + "/" + std::to_string(i); };
    for (int i = 0; i < 300; ++i)
        for (int f = 0; f < 4; ++f)
            tmp.file(folder(i) + "/sub/" + std::to_string(f), 10);
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    // Counted while no other thread of the test holds a descriptor.
    const auto before = openDescriptors();
    std::atomic<bool> scanning{true};
    std::jthread changer([&] {
        for (int round = 0; scanning; ++round) {
            const std::string path = tmp / folder(round * 7 % 300);
            std::error_code ignored;
            fs::remove_all(path, ignored);
            if (round % 3 == 0)
                tmp.file(folder(round * 7 % 300), 5); // a file where the folder was
            else
                tmp.file(folder(round * 7 % 300) + "/sub/0", 10);
        }
    });
    for (int scan = 0; scan < 5; ++scan) {
        SpaceModel model;
        DriveScanner scanner(model, mountAt(tmp.path()), {});
        scanner.setThreads(8);
        ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
        EXPECT_EQ(model.AllFiles.size(), static_cast<std::size_t>(scanner.FFileCount));
        model.forEachNode([](TDirInfo& dir) {
            std::int64_t files = static_cast<std::int64_t>(dir.Files.size());
            std::uint64_t bytes = 0;
            for (const TFileInfo* file : dir.Files)
                bytes += file->Size;
            for (const auto& child : dir.Children) {
                files += child->FileCount;
                bytes += child->Size;
            }
            EXPECT_EQ(dir.FileCount, files) << dir.Path();
            EXPECT_EQ(dir.Size, bytes) << dir.Path();
        });
    }
    scanning = false;
    changer.join();
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(listingMemory::inUse(), 0U); // every listing and job given back
}

// A walk slower than its pool (here its pump takes a while at each folder) would have the
// pool hold the listings of the whole tree, some 9 MiB here, on top of the model; it holds
// a few MiB ahead of the walk, whatever the tree.
TEST(DriveScanner, TheListingsHeldAheadOfASlowWalkStayBounded) {
    TempDir tmp;
    const std::string longName(200, 'n');
    for (int folder = 0; folder < 100; ++folder) {
        const std::string dir = tmp.dir(std::to_string(folder));
        for (int file = 0; file < 400; ++file) {
            const std::string path = dir + "/" + std::to_string(file) + longName;
            ::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0644));
        }
    }
    SpaceModel model;
    std::size_t peak = 0;
    DriveScanner scanner(model, mountAt(tmp.path()), [&peak](const ScanStatus&) {
        peak = std::max(peak, listingMemory::inUse());
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    });
    scanner.setThreads(8);
    ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
    EXPECT_EQ(scanner.FFileCount, 40000);
    EXPECT_GT(peak, 1U << 20);
    EXPECT_LT(peak, 5U << 20);
    EXPECT_EQ(listingMemory::inUse(), 0U);
}

// The listing of a big folder goes as the walk turns it into files, rather than stay whole
// beside them to the folder's end; on one thread and on many.
TEST(DriveScanner, TheListingOfABigFolderGoesAsTheWalkGoesThroughIt) {
    TempDir tmp;
    const std::string dir = tmp.dir("big");
    for (int file = 0; file < 30000; ++file)
        ::close(::open((dir + "/" + std::to_string(file)).c_str(), O_CREAT | O_WRONLY, 0644));
    for (unsigned threads : {1U, 8U}) {
        SpaceModel model;
        std::map<std::int32_t, std::size_t> inUseAt; // files made so far, listing memory
        DriveScanner scanner(model, mountAt(tmp.path()), [&inUseAt](const ScanStatus& status) {
            inUseAt[status.FileCount] = listingMemory::inUse();
        });
        scanner.setThreads(threads);
        ASSERT_EQ(scanner.scanDrives({{tmp.path(), true}}), ScanOutcome::Done);
        ASSERT_EQ(scanner.FFileCount, 30000);
        expectFilesSideBySide(model);
        // 30,000 entries of at least 56 bytes at first; the last chunk's alone near the end.
        EXPECT_GT(inUseAt.at(4096), 30000U * 56) << threads << " threads";
        EXPECT_LT(inUseAt.at(28672), inUseAt.at(4096) / 3) << threads << " threads";
    }
}

// Hard links hold their bytes once: the first name met carries them into the totals, every
// further name (in the same folder or another) counts as a file but adds no bytes or slack.
TEST(DriveScanner, HardLinksCountTheirBytesOnceAtTheFirstName) {
    TempDir tmp;
    const std::string original = tmp.file("a/data.bin", 5000);
    tmp.dir("b");
    ASSERT_EQ(::link(original.c_str(), (tmp / "a/again.bin").c_str()), 0);
    ASSERT_EQ(::link(original.c_str(), (tmp / "b/copy.bin").c_str()), 0);
    tmp.file("b/own.bin", 100);
    const std::int32_t cluster = clusterOf(tmp.path());

    Scan scan({{tmp.path(), true}}, mountAt(tmp.path()));
    ASSERT_EQ(scan.outcome, ScanOutcome::Done);
    const TDirInfo& root = *scan.model.Roots[0];
    EXPECT_EQ(root.FileCount, 4);
    EXPECT_EQ(root.Size, 5100U);
    const TDirInfo* a = nodeAt(scan.model, tmp / "a");
    const TDirInfo* b = nodeAt(scan.model, tmp / "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Which of the three names comes first is the listing's order; the bytes are in the
    // folder of that name.
    const TFileInfo* first = nullptr;
    for (const TFileInfo* file : scan.model.AllFiles)
        if (file->Links == 3 && first == nullptr)
            first = file;
    ASSERT_NE(first, nullptr);
    const bool inA = first->Dir == a;
    EXPECT_EQ(a->Size, inA ? 5000U : 0U);
    EXPECT_EQ(b->Size, inA ? 100U : 5100U);
    EXPECT_EQ(a->FileCount, 2);
    EXPECT_EQ(b->FileCount, 2);
    // Slack once too: 5000 bytes leave cluster - 5000 % cluster, 100 bytes cluster - 100.
    const auto c = static_cast<std::uint64_t>(cluster);
    const std::uint64_t own = c - 100 % c;
    const std::uint64_t linked = 5000 % c == 0 ? 0 : c - 5000 % c;
    EXPECT_EQ(root.Waste[0], own + linked + 2 * c); // and a cluster per folder
    for (const TFileInfo* file : scan.model.AllFiles) {
        EXPECT_EQ(file->Size, file->Links == 3 ? 5000U : 100U) << file->Name.view();
        EXPECT_EQ(file->Links, file->Size == 5000 ? 3U : 1U);
    }
}

} // namespace
} // namespace vorsetta
