/*
 * Exercises the workspace that owns the model, the report and group lists and the set of shown
 * pages. One test fills all of these with references to a single file and directory, releases the
 * model and checks that none remain and what observers were told. The other checks which list a
 * page tag leads to.
 */
#include "workspace/Workspace.h"

#include "workspace/WorkspaceObserver.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorsetta {
namespace {

// Keeps only the kind of each change, in order of arrival, so a test can compare the whole
// sequence at once.
struct Recorder : WorkspaceObserver {
    std::vector<WorkspaceChange::Kind> kinds;
    void workspaceChanged(const WorkspaceChange& change) override { kinds.push_back(change.What); }
};

TEST(Workspace, ReleasingTheModelEmptiesEveryList) {
    Workspace ws;
    Recorder recorder;
    ws.addObserver(recorder);
    auto root = std::make_unique<TDirInfo>();
    TDirInfo* dir = ws.Model.addNode(nullptr, std::move(root), "/r");
    TFileInfo* file = ws.Model.addFile(dir, "a");
    for (PageTag tag :
         {PageTag::Duplicates, PageTag::BrokenLinks, PageTag::SameName, PageTag::Temporary,
          PageTag::ZeroSize, PageTag::Files, PageTag::Oldest, PageTag::Greatest})
        ws.reportList(tag)->add(file);
    ws.lstDoppi.add("d", kColorSilver, file);
    ws.lstSameName.add("s", kColorSilver, file);
    ws.Model.DuplicatedDirs.push_back(dir);
    ws.showPage(PageTag::Temporary);

    ws.releaseModel();
    for (PageTag tag :
         {PageTag::Duplicates, PageTag::BrokenLinks, PageTag::SameName, PageTag::Temporary,
          PageTag::ZeroSize, PageTag::Files, PageTag::Oldest, PageTag::Greatest})
        EXPECT_TRUE(ws.reportList(tag)->empty()) << pageCaption(tag);
    EXPECT_TRUE(ws.lstDoppi.empty());
    EXPECT_TRUE(ws.lstSameName.empty());
    EXPECT_TRUE(ws.Model.AllFiles.empty());
    EXPECT_TRUE(ws.Model.DuplicatedDirs.empty());
    EXPECT_FALSE(ws.pageShown(PageTag::Temporary));
    // Filling the model and lists notified nobody. The release also hides the Temporary page, yet
    // it arrives as a single ModelReleased with no second PagesShown.
    EXPECT_EQ(recorder.kinds,
              (std::vector{WorkspaceChange::PagesShown, WorkspaceChange::ModelReleased}));
    ws.removeObserver(recorder);
    // Showing a page notified the recorder earlier, so an unchanged count proves that it was
    // detached.
    ws.showPage(PageTag::Greatest);
    EXPECT_EQ(recorder.kinds.size(), 2u);
}

TEST(Workspace, ListsByPageTag) {
    Workspace ws;
    EXPECT_EQ(ws.reportList(PageTag::Duplicates), &ws.lsvDoppi);
    EXPECT_EQ(ws.reportList(PageTag::Oldest), &ws.lsvOldest);
    // Pages without a list of the requested sort give a null pointer, so callers must check.
    // Temporary, for one, has a report list but no group list.
    EXPECT_EQ(ws.reportList(PageTag::Charts), nullptr);
    EXPECT_EQ(ws.reportList(PageTag::Hints), nullptr);
    EXPECT_EQ(ws.groupList(PageTag::SameName), &ws.lstSameName);
    EXPECT_EQ(ws.groupList(PageTag::Temporary), nullptr);
}

} // namespace
} // namespace vorsetta
