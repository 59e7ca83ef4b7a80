#pragma once

#include "model/NameArena.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// The in-memory result of a scan: the directory tree (each node owns its TDirInfo and its
// children), AllFiles (owns every file record, through the model's pool) and
// DuplicatedDirs (not owned).
class SpaceModel {
public:
    // Room that a fresh AllFiles reserves up front.
    static constexpr std::size_t kReservedFiles = 200000;

    SpaceModel();
    ~SpaceModel();
    SpaceModel(const SpaceModel&) = delete;
    SpaceModel& operator=(const SpaceModel&) = delete;

    std::vector<std::unique_ptr<TDirInfo>> Roots; // drive nodes, in tree order
    std::vector<TFileInfo*> AllFiles;
    std::vector<TDirInfo*> DuplicatedDirs;

    // Hangs a new directory record under `parent` (or as a new root when it is null) as its
    // last child and returns it, its Name a copy of `name` in the model's arena (a root's
    // whole path). The model owns it.
    TDirInfo* addNode(TDirInfo* parent, std::unique_ptr<TDirInfo> record,
                      std::string_view name = {});

    // Takes `node` and its whole subtree out of the tree and releases them; the rows after it
    // move up. The file records of the subtree must have left AllFiles before.
    void removeNode(TDirInfo* node);

    // Creates a file record in `dir` named `name`, appended to AllFiles and then to
    // dir->Files. Every other field keeps its initial value.
    TFileInfo* addFile(TDirInfo* dir, std::string_view name);

    // Creates a file record in `dir` named `name` as addFile does, appended to dir->Files but
    // not yet to AllFiles: listScannedFiles() appends every record made so, in the order they
    // were made, at once. A scan makes millions of records; so AllFiles is not copied over
    // and over as it grows, nor held twice while it moves.
    TFileInfo* addScannedFile(TDirInfo* dir, std::string_view name);
    void listScannedFiles();

    // Copies a name into the model's arena (for renames).
    NameRef storeName(std::string_view name) { return names_.store(name); }

    // Throws the whole model away: file records, AllFiles (made anew with room reserved),
    // directory records and nodes, DuplicatedDirs. Lists that point into the model must be
    // emptied by their owners at the same time.
    void release();

    // Sorts every level of the tree (roots, then the children of every node) by the key that
    // `keyOf` gives each node, in byte order, nodes of equal keys keeping their order; then
    // renumbers Row (Level, the depth, stays as it is). Each node's key is made once, so a
    // folder of a million subfolders costs a million keys rather than twenty million text
    // comparisons. For a large tree `keyOf` is called on several threads at once.
    void sortTree(const std::function<std::string(const TDirInfo&)>& keyOf);

    // Calls `visit` for every node in tree order (a node before its children).
    // The walk keeps its own stack, so a tree of any depth is fine.
    void forEachNode(const std::function<void(TDirInfo&)>& visit) const;

    // The node that follows `node` in tree order, or null after the last.
    [[nodiscard]] const TDirInfo* nextInTreeOrder(const TDirInfo* node) const;

    [[nodiscard]] std::size_t directoryCount() const { return directoryCount_; }

    // Approximate bytes the model holds (records, names, lists), for benchmarks.
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kFileBlock = 8192;
    // Nodes from which sortTree makes their keys on several threads.
    static constexpr std::size_t kParallelKeys = 20000;

    // Sets the Row of every node of `level` to its place in it.
    static void renumber(std::vector<std::unique_ptr<TDirInfo>>& level);
    // Releases the nodes and all below them; returns how many there were.
    static std::size_t takeApart(std::vector<std::unique_ptr<TDirInfo>> pending);

    NameArena names_;
    std::vector<std::unique_ptr<TFileInfo[]>> fileBlocks_;
    std::size_t usedInLastBlock_ = kFileBlock;
    // Records made, and how many of the first of them AllFiles has taken in.
    std::size_t records_ = 0;
    std::size_t listed_ = 0;
    std::size_t directoryCount_ = 0;
};

} // namespace vorsetta
