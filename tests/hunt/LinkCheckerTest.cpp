/*
 * Checks which shell links, desktop entries and symbolic links LinkChecker takes for broken. A
 * test writes its files below a ScannedTree, scans once, and passes records of the scanned model
 * to check(), which builds a LinkChecker from the fixture's current options and system data.
 * Options can therefore change between two checks without a new scan. Shortcuts have to exist
 * before scan(), since they are looked up in the model; what changes on disk afterwards shows how
 * the checker treats a record that has gone out of date.
 */
#include "hunt/LinkChecker.h"

#include "ScannedTree.h"
#include "platform/MountTable.h"
#include "platform/PathAt.h"
#include "support/ModelLookup.h"
#include "support/ShellLinkBuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace vorsetta {
namespace {

using test::ShellLinkBuilder;
using test::shellLinkTo;

// ASSERT_EQ returns from this function only: a failed chmod marks the test as failed, but the
// caller goes on.
void makeExecutable(const std::string& path) {
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

// A fixture tree with a search path and drive probes of its own; each test scans it once
// its shortcuts are made and checks them by their paths relative to the tree.
class LinkCheckerTest : public ::testing::Test {
protected:
    LinkCheckerTest() {
        // Programs named without a path are looked up in the tree's own "bin", so the results do
        // not depend on what the machine has installed.
        system_.SearchPath = dir_.dir("bin");
        // Neither probe folder is created, so the disks of the machine running the test cannot
        // change how a path is classed.
        system_.Probe.ByLabelDir = dir_ / "no-labels";
        system_.Probe.SysDevBlockDir = dir_ / "no-sys";
    }

    // True means that the file is not to be listed as broken. That covers targets that were found,
    // but also links left untested because of their drive and shortcuts that no longer exist.
    [[nodiscard]] bool check(const TFileInfo& file) const {
        const DateRewriting rewriteDates(options_.RewriteDates);
        return LinkChecker(options_, system_, rewriteDates).CheckLink(file);
    }
    [[nodiscard]] bool check(const std::string& relative) const {
        return check(*tree_.file(relative));
    }

    test::ScannedTree tree_;
    // Refers into tree_, so it has to be declared after it: members are initialized in the order
    // of their declaration.
    const test::TempDir& dir_ = tree_.tmp;
    OptionFlags options_;
    LinkSystem system_;
};

TEST_F(LinkCheckerTest, KindsByTypeAndExtension) {
    struct Case {
        const char* name;
        LinkChecker::Kind kind;
    };
    // The case of the extension does not matter, and what follows the last dot decides:
    // "LINK.LNK.TXT" is no link, while ".lnk" is one although nothing stands before the dot.
    const Case cases[] = {
        {"App.lnk", LinkChecker::Kind::ShellLink},
        {"MYAPP.LnK", LinkChecker::Kind::ShellLink},
        {".lnk", LinkChecker::Kind::ShellLink},
        {"Editor.desktop", LinkChecker::Kind::DesktopEntry},
        {"EDITOR.DESKTOP", LinkChecker::Kind::DesktopEntry},
        {"LINK.LNK.TXT", LinkChecker::Kind::None},
        {"notalnk", LinkChecker::Kind::None},
        {"x.lnkx", LinkChecker::Kind::None},
        {"x.desktop~", LinkChecker::Kind::None},
    };
    for (const Case& c : cases)
        dir_.text(std::string("Desktop/") + c.name, "x");
    // The type of the entry comes before its name: a symbolic link called "via.lnk" is checked as
    // a symbolic link, and a pipe called "pipe.lnk" is no shortcut at all.
    ASSERT_EQ(::symlink("App.lnk", (dir_ / "Desktop/via.lnk").c_str()), 0);
    ASSERT_EQ(::symlink("anything", (dir_ / "Desktop/plain").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir_ / "Desktop/pipe.lnk").c_str(), 0600), 0);
    tree_.scan();
    for (const Case& c : cases)
        EXPECT_EQ(LinkChecker::kindOf(*tree_.file(std::string("Desktop/") + c.name)), c.kind)
            << c.name;
    EXPECT_EQ(LinkChecker::kindOf(*tree_.file("Desktop/via.lnk")), LinkChecker::Kind::SymbolicLink);
    EXPECT_EQ(LinkChecker::kindOf(*tree_.file("Desktop/plain")), LinkChecker::Kind::SymbolicLink);
    EXPECT_EQ(LinkChecker::kindOf(*tree_.file("Desktop/pipe.lnk")), LinkChecker::Kind::None);
}

TEST_F(LinkCheckerTest, ShellLinks) {
    const std::string target = dir_.file("Files/report.txt", 10);
    dir_.file("Files/Ωmega 😀.txt", 10);
    dir_.text("Desktop/works.lnk", shellLinkTo(target));
    dir_.text("Desktop/gone.lnk", shellLinkTo(dir_ / "Files/deleted.txt"));
    // A link made on Windows: its drive letter names nothing here.
    dir_.text("Desktop/windows.lnk", shellLinkTo("C:\\Files\\report.txt"));

    // The local base path is read as "base + suffix", with "\" as "/".
    ShellLinkBuilder split;
    split.LocalBasePath = dir_.path();
    split.CommonPathSuffix = "\\Files\\report.txt";
    dir_.text("Desktop/split.lnk", split.build());

    // The relative path wins over the local path and is taken from the shortcut's folder.
    ShellLinkBuilder relative;
    relative.LocalBasePath = dir_ / "Files/deleted.txt";
    relative.RelativePath = "..\\Files\\report.txt";
    dir_.text("Desktop/relative.lnk", relative.build());
    // The same builder with the two paths exchanged: now the local path exists and the relative
    // one does not. The link counts as broken, so there is no falling back to the local path.
    relative.LocalBasePath = target;
    relative.RelativePath = "..\\Files\\deleted.txt";
    dir_.text("Desktop/relative-gone.lnk", relative.build());

    ShellLinkBuilder unicode;
    unicode.Unicode = true;
    unicode.LinkInfoUnicode = true;
    // Shell links hold Unicode text as UTF-16, in which 😀 takes two units, so this file is found
    // only if the pair is joined correctly. The second link lacks the emoji and names no file.
    unicode.LocalBasePath = dir_ / "Files/Ωmega 😀.txt";
    dir_.text("Desktop/unicode.lnk", unicode.build());
    unicode.LocalBasePath = dir_ / "Files/Ωmega.txt";
    dir_.text("Desktop/unicode-gone.lnk", unicode.build());

    // A share's path names nothing here, however its shares are mounted.
    ShellLinkBuilder share;
    share.NetName = "\\\\server\\share";
    share.CommonPathSuffix = "report.txt";
    dir_.text("Desktop/share.lnk", share.build());

    // A shortcut to a shell object names no file and is not broken.
    ShellLinkBuilder object;
    // The length is passed because the bytes contain zeros; without it the string would end after
    // the first byte.
    object.IdList = std::string("\x04\x00\x00\x00", 4);
    dir_.text("Desktop/object.lnk", object.build());

    // Unreadable shortcuts lead nowhere and are broken.
    const std::string whole = shellLinkTo(target);
    // Three bytes are cut from a link whose target exists, so the cut alone makes it broken.
    dir_.text("Desktop/truncated.lnk", whole.substr(0, whole.size() - 3));
    dir_.text("Desktop/text.lnk", "not a shell link at all");
    dir_.text("Desktop/empty.lnk", "");
    dir_.file("Desktop/huge.lnk", (std::uint64_t{1} << 20) + 1);

    struct Case {
        const char* name;
        bool resolves;
    };
    const Case cases[] = {
        {"works.lnk", true},      {"gone.lnk", false},         {"windows.lnk", false},
        {"split.lnk", true},      {"relative.lnk", true},      {"relative-gone.lnk", false},
        {"unicode.lnk", true},    {"unicode-gone.lnk", false}, {"object.lnk", true},
        {"truncated.lnk", false}, {"text.lnk", false},         {"empty.lnk", false},
        {"huge.lnk", false},      {"share.lnk", false},
    };
    tree_.scan();
    for (const Case& c : cases)
        EXPECT_EQ(check(std::string("Desktop/") + c.name), c.resolves) << c.name;
}

TEST_F(LinkCheckerTest, DesktopEntries) {
    const std::string program = dir_.file("bin/editor", 10);
    makeExecutable(program);
    makeExecutable(dir_.file("Programs/My App/run", 10));
    dir_.file("bin/not-executable", 10);
    dir_.file("Files/a b.txt", 10);
    // Puts a comment line, the group header and a name before the given body, so the reader has to
    // get past the comment to find the group.
    const auto launcher = [&](const std::string& name, const std::string& body) {
        dir_.text("apps/" + name, "# test\n[Desktop Entry]\nName=" + name + "\n" + body);
    };
    // The URL has to be decoded before the test: "a%20b.txt" names the file "a b.txt". As / binds
    // tighter than +, the path is joined first and the text is then put round it.
    launcher("link.desktop", "Type=Link\nURL=file://" + dir_ / "Files/a%20b.txt" + "\n");
    launcher("link-gone.desktop", "Type=Link\nURL=file://" + dir_ / "Files/gone.txt" + "\n");
    // A web address names no file to look for, so the entry counts as working.
    launcher("link-web.desktop", "Type=Link\nURL=https://example.org/\n");
    // "%zz" is not a valid escape, and a URL that cannot be decoded counts as broken.
    launcher("link-bad.desktop", "Type=Link\nURL=file://" + dir_ / "Files/a%zzb.txt" + "\n");
    launcher("link-none.desktop", "Type=Link\n");
    // The first word names the program and is looked up in "bin"; the field code %F is an argument
    // and takes no part in the test.
    launcher("on-path.desktop", "Type=Application\nExec=editor %F\n");
    launcher("off-path.desktop", "Type=Application\nExec=no-such-editor %F\n");
    launcher("not-exec.desktop", "Type=Application\nExec=not-executable\n");
    // The quotes keep the blank of "My App" inside the program's path, and "--new" after them is
    // an argument.
    launcher("quoted.desktop",
             "Type=Application\nExec=\"" + dir_ / "Programs/My App/run" + "\" --new\n");
    launcher("quoted-gone.desktop",
             "Type=Application\nExec=\"" + dir_ / "Programs/My App/gone" + "\" --new\n");
    // The quote is never closed, which makes the entry broken whatever program it names.
    launcher("open-quote.desktop", "Type=Application\nExec=\"/bin/sh\n");
    launcher("empty-exec.desktop", "Type=Application\nExec=\n");
    // An entry started over D-Bus needs no Exec line, so its absence is no fault here, unlike the
    // empty Exec above.
    launcher("dbus.desktop", "Type=Application\nDBusActivatable=true\n");
    // TryExec decides when present, whatever Exec says.
    launcher("try-gone.desktop", "Type=Application\nTryExec=no-such\nExec=editor\n");
    launcher("try-works.desktop",
             "Type=Application\nTryExec=" + program + "\nExec=no-such-editor\n");
    // The file holds \s, the desktop entry escape for a blank. Inside quotes it stays part of the
    // path, which is taken from the shortcut's own folder, "apps".
    launcher("relative.desktop", "Type=Application\nExec=\"../Programs/My\\sApp/run\"\n");
    // An escaped blank is still a blank between words, unless quoted.
    launcher("unquoted.desktop", "Type=Application\nExec=../Programs/My\\sApp/run\n");
    launcher("folder.desktop", "Type=Directory\n");
    // A program given by its path must be one too, as on the search path.
    launcher("path-not-exec.desktop", "Type=Application\nExec=" + dir_ / "bin/not-executable\n");
    // Folders normally carry execute permission, so that permission alone must not make one pass
    // for a program.
    launcher("path-folder.desktop", "Type=Application\nExec=" + dir_ / "bin\n");
    launcher("try-not-exec.desktop",
             "Type=Application\nTryExec=" + dir_ / "bin/not-executable\nExec=editor\n");
    // Written without launcher, which would add the group header that this entry has to lack.
    dir_.text("apps/no-group.desktop", "Type=Link\nURL=file:///nowhere\n");

    struct Case {
        const char* name;
        bool resolves;
    };
    const Case cases[] = {
        {"link.desktop", true},         {"link-gone.desktop", false},
        {"link-web.desktop", true},     {"link-none.desktop", false},
        {"on-path.desktop", true},      {"off-path.desktop", false},
        {"not-exec.desktop", false},    {"quoted.desktop", true},
        {"quoted-gone.desktop", false}, {"open-quote.desktop", false},
        {"empty-exec.desktop", false},  {"dbus.desktop", true},
        {"try-gone.desktop", false},    {"try-works.desktop", true},
        {"relative.desktop", true},     {"unquoted.desktop", false},
        {"folder.desktop", true},       {"no-group.desktop", false},
        {"link-bad.desktop", false},    {"path-not-exec.desktop", false},
        {"path-folder.desktop", false}, {"try-not-exec.desktop", false},
    };
    tree_.scan();
    for (const Case& c : cases)
        EXPECT_EQ(check(std::string("apps/") + c.name), c.resolves) << c.name;
}

TEST_F(LinkCheckerTest, SymbolicLinks) {
    dir_.file("Files/report.txt", 10);
    // The target is stored as written and need not exist yet. A relative one is resolved from
    // "Desktop", where the link lies, not from the working folder.
    const auto link = [&](const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(target.c_str(), (dir_ / "Desktop/" + name).c_str()), 0);
    };
    // Has to come before the first link, because symlink creates no missing folders.
    dir_.dir("Desktop");
    link("../Files/report.txt", "relative");
    link(dir_ / "Files/report.txt", "absolute");
    link("../Files", "folder");
    link("relative", "chain");
    link("../Files/deleted.txt", "gone");
    // The next step of this chain exists as a link, but its end does not, so the chain has to be
    // followed to its end.
    link("gone", "chain-gone");
    // A file stands where the path needs a folder, so the system reports ENOTDIR rather than
    // ENOENT; both have to count as broken.
    link("../Files/report.txt/below", "through-a-file");
    // Links in a circle make the system give up with ELOOP, which counts as broken as well.
    link("loop-b", "loop-a");
    link("loop-a", "loop-b");
    link("self", "self");

    struct Case {
        const char* name;
        bool resolves;
    };
    const Case cases[] = {
        {"relative", true}, {"absolute", true},        {"folder", true},
        {"chain", true},    {"gone", false},           {"chain-gone", false},
        {"loop-a", false},  {"through-a-file", false}, {"self", false},
    };
    tree_.scan();
    for (const Case& c : cases)
        EXPECT_EQ(check(std::string("Desktop/") + c.name), c.resolves) << c.name;
}

// Shortcuts deeper than PATH_MAX, which the scan lists, are read and tested like any others
// rather than taken for broken.
TEST_F(LinkCheckerTest, ShortcutsDeeperThanPathMax) {
    const std::string target = dir_.file("Files/report.txt", 10);
    // The calls share a start folder and a depth, so their files end up side by side. That is what
    // lets "./tool" in a desktop entry reach the tool.
    const auto deep = [&](const std::string& name, const std::string& content) {
        return dir_.deepText("Desktop", 5000, name, content);
    };
    deep("works.lnk", shellLinkTo(target));
    deep("gone.lnk", shellLinkTo(dir_ / "Files/deleted.txt"));
    const std::string tool = deep("tool", "#!/bin/sh\n");
    deep("tool.desktop", "[Desktop Entry]\nType=Application\nExec=./tool\n");
    deep("tool-gone.desktop", "[Desktop Entry]\nType=Application\nExec=./gone\n");
    // Linux limits a path in one call to 4096 bytes, so chmod on the full path would fail. PathAt
    // gives an open folder and a short name for the calls below.
    const std::optional<PathAt> at = PathAt::reach(tool);
    ASSERT_TRUE(at.has_value());
    ASSERT_EQ(::fchmodat(at->folder(), at->name(), 0755, 0), 0);
    ASSERT_EQ(::symlinkat("tool", at->folder(), "sibling"), 0);
    // This link names itself, so following it ends in a loop and it is broken.
    ASSERT_EQ(::symlinkat("nowhere", at->folder(), "nowhere"), 0);
    const std::string folder = tool.substr(0, tool.rfind('/'));
    ASSERT_GT(folder.size(), 5000U);
    tree_.scan();

    const std::pair<const char*, bool> cases[] = {
        {"works.lnk", true},          {"gone.lnk", false}, {"tool.desktop", true},
        {"tool-gone.desktop", false}, {"sibling", true},   {"nowhere", false},
    };
    for (const auto& [name, resolves] : cases) {
        const TFileInfo* file = test::fileAt(tree_.ws.Model, folder + "/" + name);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(check(*file), resolves) << name;
    }
}

TEST_F(LinkCheckerTest, TargetsOnRemoteAndRemovableDrivesAreTestedOnlyWhenAsked) {
    // The drive code's mount table, made up: a network mount and a removable disk (its
    // /sys/dev/block entry says so) inside the fixture folder.
    const std::string net = dir_.dir("net");
    const std::string usb = dir_.dir("usb");
    dir_.text("sys/8:17/removable", "1\n");
    system_.Probe.SysDevBlockDir = dir_ / "sys";
    // The lines follow /proc/self/mountinfo: mount number, parent, device number, root, mount
    // point and options, then the file system type after the dash. Device 8:17 ties the vfat mount
    // to the "removable" entry written above. Nothing is really mounted, so "net" and "usb" remain
    // plain folders in the tree.
    system_.Mounts = parseMountInfo("20 1 8:1 / / rw - ext4 /dev/vorsetta-none rw\n"
                                    "30 20 0:51 / " +
                                    net +
                                    " rw - nfs4 server:/export rw\n"
                                    "40 20 8:17 / " +
                                    usb + " rw - vfat /dev/vorsetta-none1 rw\n");
    ASSERT_EQ(system_.Mounts.size(), 3u);
    dir_.file("net/app.exe", 10);
    dir_.text("Desktop/net-gone.lnk", shellLinkTo(net + "/gone.exe"));
    dir_.text("Desktop/net-works.lnk", shellLinkTo(net + "/app.exe"));
    dir_.text("Desktop/usb-gone.desktop",
              "[Desktop Entry]\nType=Application\nExec=" + usb + "/setup\n");
    ASSERT_EQ(::symlink((usb + "/gone").c_str(), (dir_ / "Desktop/usb-gone").c_str()), 0);
    // A stick that is out leaves no mount behind, but its paths still say where it lives.
    dir_.text("Desktop/stick-gone.lnk", shellLinkTo("/media/vorsetta-absent/setup.exe"));
    dir_.text("Desktop/run-stick-gone.lnk", shellLinkTo("/run/media/ann/vorsetta-absent/a"));
    // The drive is that of the path as written, "/.." and all.
    dir_.text("Desktop/escaped.lnk", shellLinkTo(net + "/../gone.exe"));

    struct Case {
        bool network;
        bool removable;
        const char* name;
        bool resolves;
    };
    // With its option off, a target on such a drive counts as working unseen: "net-gone.lnk" turns
    // false only once network is on. Each option covers its own kind, so "usb-gone" stays true
    // with network alone. "escaped.lnk" leads out of "net" again, so it is tested and found broken
    // with both options off.
    const Case cases[] = {
        {false, false, "net-gone.lnk", true},     {true, false, "net-gone.lnk", false},
        {true, false, "net-works.lnk", true},     {false, false, "usb-gone.desktop", true},
        {false, true, "usb-gone.desktop", false}, {false, false, "usb-gone", true},
        {false, true, "usb-gone", false},         {true, false, "usb-gone", true},
        {false, false, "escaped.lnk", false},     {false, false, "stick-gone.lnk", true},
        {false, true, "stick-gone.lnk", false},   {false, false, "run-stick-gone.lnk", true},
    };
    tree_.scan();
    for (const Case& c : cases) {
        options_.NetworkLink = c.network;
        options_.RemovableLink = c.removable;
        EXPECT_EQ(check(std::string("Desktop/") + c.name), c.resolves)
            << c.name << " network " << c.network << " removable " << c.removable;
    }
}

TEST_F(LinkCheckerTest, AShortcutGoneSinceTheScanIsNotListed) {
    const std::string path = dir_.text("Desktop/gone.lnk", "damaged");
    tree_.scan();
    EXPECT_FALSE(check("Desktop/gone.lnk"));
    // The record stays in the model after the file is gone. A damaged shortcut is reported, but
    // one that is no longer there leaves nothing to list, so the answer turns to true.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_TRUE(check("Desktop/gone.lnk"));
}

TEST_F(LinkCheckerTest, RewriteDatesPutsTheRecordedAccessTimeBack) {
    const std::string target = dir_.file("Files/report.txt", 10);
    const std::string path = dir_.text("Desktop/works.lnk", shellLinkTo(target));
    tree_.scan();
    const TFileInfo& file = *tree_.file("Desktop/works.lnk");
    const auto accessTime = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return fileTimeFromUnix(st.st_atim.tv_sec, static_cast<std::uint32_t>(st.st_atim.tv_nsec));
    };
    // Someone reads the shortcut after the scan; the checker's own reading keeps the time
    // as it finds it, and Rewrite Dates puts back what the scan recorded.
    timespec later[2] = {unixFromFileTime(file.LastAccess), {0, UTIME_OMIT}};
    later[0].tv_sec += 3600;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    const FileTime moved = accessTime();
    // Had the time not moved, keeping it and putting it back would look the same below.
    ASSERT_NE(moved, file.LastAccess);
    options_.RewriteDates = false;
    EXPECT_TRUE(check("Desktop/works.lnk"));
    EXPECT_EQ(accessTime(), moved);
    options_.RewriteDates = true;
    EXPECT_TRUE(check("Desktop/works.lnk"));
    EXPECT_EQ(accessTime(), file.LastAccess);
}

// Following a symbolic link marks the link itself as read, and no flag can prevent that.
TEST_F(LinkCheckerTest, RewriteDatesPutsTheAccessTimeOfASymbolicLinkBack) {
    const std::string target = dir_.file("Files/report.txt", 10);
    const std::string path = dir_.dir("Desktop") + "/report";
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    // Under relatime an access time more than a day old is renewed at the next read, so following
    // the link would move this one.
    const timespec old[2] = {{1577836800, 0}, {0, UTIME_OMIT}}; // 2020-01-01, long unread
    // AT_SYMLINK_NOFOLLOW sets the time of the link itself; without it the call would change
    // report.txt.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    tree_.scan();
    const TFileInfo& file = *tree_.file("Desktop/report");
    // The scan must have recorded the link's own time, not that of its target, or there would be
    // nothing right to put back.
    ASSERT_EQ(file.LastAccess, fileTimeFromUnix(1577836800, 0));
    options_.RewriteDates = true;
    EXPECT_TRUE(check("Desktop/report"));
    struct stat st {};
    // lstat reads the link itself, while the plain stat further down follows it to the target.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(fileTimeFromUnix(st.st_atim.tv_sec, static_cast<std::uint32_t>(st.st_atim.tv_nsec)),
              file.LastAccess);
    struct stat followed {};
    ASSERT_EQ(::stat(path.c_str(), &followed), 0);
    EXPECT_NE(followed.st_atim.tv_sec, 1577836800); // the target keeps its own
}

} // namespace
} // namespace vorsetta
