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
    // dir->Files. Every other field keeps its initial value. Not while a scan's records wait
    // to be listed (std::logic_error).
    TFileInfo* addFile(TDirInfo* dir, std::string_view name);

    // Gives `dir`, which has no files yet, room for `count` records side by side, which
    // addScannedFile fills in turn; a folder's list is then no more than where its records
    // start. A record beyond the room takes the next free place: the room grows when that
    // lies right after it, else the list keeps its own pointers.
    void reserveFiles(TDirInfo* dir, std::size_t count);

    // Creates a file record in `dir` named `name` as addFile does, appended to dir->Files but
    // not yet to AllFiles: listScannedFiles() appends every record made so at once. A scan
    // makes millions of records; so AllFiles is not copied over and over as it grows, nor
    // held twice while it moves.
    TFileInfo* addScannedFile(TDirInfo* dir, std::string_view name);
    // Appends the files of `root`'s tree, every one of them made by addScannedFile, to
    // AllFiles in listing order: a folder's files, each subfolder's files inserted where the
    // subfolder was added (its FilesBefore), as a depth-first walk meets them.
    void listScannedFiles(const TDirInfo& root);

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

    // Room for `count` records side by side, in the current block or a new one.
    TFileInfo* takeRecords(std::size_t count);
    // A record of `dir` named `name` in its folder's room or, past it, in a room of its own.
    TFileInfo* newRecord(TDirInfo* dir, std::string_view name);

    NameArena names_;
    // Records are made in place in these blocks, left uninitialised until then: room that a
    // folder is given but does not fill is never touched, so it takes no memory.
    std::vector<std::unique_ptr<std::byte[]>> fileBlocks_;
    std::size_t blockRecords_ = 0; // records the blocks have room for
    TFileInfo* cursor_ = nullptr;  // the current block's free room
    std::size_t room_ = 0;
    std::size_t unlisted_ = 0; // records of addScannedFile that AllFiles has not taken in
    std::size_t directoryCount_ = 0;
};

} // namespace vorsetta
