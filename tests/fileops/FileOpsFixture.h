#pragma once

#include "../hunt/ScannedTree.h"
#include "fileops/FileOperations.h"
#include "support/TempDir.h"
#include "workspace/CorePrompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vorsetta::test {

// The core's prompter in tests: records what was told and asked, answers from a script.
// A question without a scripted answer gets No / cancel and is counted.
class CoreScript : public CorePrompter {
public:
    std::vector<std::string> Told;  // messages and errors, in order
    std::vector<std::string> Asked; // questions and text prompts, in order
    std::deque<bool> YesNo;
    std::deque<std::optional<std::string>> Lines;
    int Unanswered = 0;

    void tell(const std::string& text) override { Told.push_back(text); }
    void tellError(const std::string& text) override { Told.push_back("error: " + text); }
    bool confirm(const std::string& text) override;
    std::optional<std::string> askLine(const std::string& title, const std::string& label,
                                       const std::string& initial) override;
};

// A tmpfs mounted by the test on a fresh folder, a second file system beside the temporary
// folder's; unmounted with the object. Needs the right to mount (root): ok() says whether it
// is there.
class Tmpfs {
public:
    Tmpfs();
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    [[nodiscard]] bool ok() const { return mounted_; }
    [[nodiscard]] const std::string& path() const { return dir_.path(); }
    [[nodiscard]] const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    bool mounted_ = false;
};

// A scanned fixture tree with the file operations over it, a private home trash inside the
// temporary folder's file system, and the lists of the pages filled as a test needs.
struct FileOpsFixture : ::testing::Test, ScannedTree {
    TempDir home; // holds the home trash: <home>/Trash
    CoreScript prompts;
    FileOperations ops{ws, prompts, FreedesktopTrash(home / "Trash")};

    // Adds a row for each file (paths relative to tmp) to `list`, marked when `marked`.
    void list(ReportList& into, const std::vector<std::string>& files, bool marked = false);
    // The files in the home trash's files/ folder.
    [[nodiscard]] std::vector<std::string> trashed() const;
};

} // namespace vorsetta::test
