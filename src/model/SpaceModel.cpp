/*
 * Builds, orders and tears down a directory tree and the records of its files. A scan hangs
 * folders with addNode and fills them with addScannedFile, whose records are carved out of shared
 * raw blocks; listScannedFiles must then gather them into AllFiles before addFile may be used
 * again. Each node's Row holds its index in its level: addNode sets it, removeNode and sortTree
 * restore it, and removal and nextInTreeOrder find their way by it. Teardown and the tree walks
 * run on explicit lists instead of recursion, so depth costs no call stack.
 */
#include "model/SpaceModel.h"

#include "model/Slices.h"
#include "model/TreeWalk.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vorsetta {

// Records are made in place in raw blocks and never destroyed one by one.
static_assert(std::is_trivially_destructible_v<TFileInfo>);

SpaceModel::SpaceModel() {
    AllFiles.reserve(kReservedFiles);
}

SpaceModel::~SpaceModel() {
    release();
}

TDirInfo* SpaceModel::addNode(TDirInfo* parent, std::unique_ptr<TDirInfo> record,
                              std::string_view name) {
    auto& level = parent != nullptr ? parent->Children : Roots;
    record->Name = names_.store(name);
    record->Parent = parent;
    // Taken at the moment of adding, so a scan must add files and subfolders in the order it meets
    // them. A subfolder added after three files gets 3, and listScannedFiles puts its files after
    // those three.
    record->FilesBefore = parent != nullptr ? static_cast<std::uint32_t>(parent->Files.size()) : 0;
    record->Row = static_cast<std::int32_t>(level.size());
    record->Level = parent != nullptr ? parent->Level + 1 : 0;
    level.push_back(std::move(record));
    ++directoryCount_;
    return level.back().get();
}

void SpaceModel::removeNode(TDirInfo* node) {
    auto& level = node->Parent != nullptr ? node->Parent->Children : Roots;
    // Row is trusted as the index here; a stale one would take out a sibling.
    const auto at = level.begin() + node->Row;
    std::vector<std::unique_ptr<TDirInfo>> doomed;
    doomed.push_back(std::move(*at));
    level.erase(at);
    renumber(level);
    directoryCount_ -= takeApart(std::move(doomed));
}

std::size_t SpaceModel::takeApart(std::vector<std::unique_ptr<TDirInfo>> pending) {
    // Level by level: letting nested unique_ptrs destroy each other would recurse once per
    // level, and a tree may be thousands of levels deep.
    std::size_t released = 0;
    while (!pending.empty()) {
        std::unique_ptr<TDirInfo> node = std::move(pending.back());
        pending.pop_back();
        // Once its children have moved out, the node dies at the end of this turn holding only
        // null pointers, so its destructor goes no deeper.
        for (auto& child : node->Children)
            pending.push_back(std::move(child));
        ++released;
    }
    return released;
}

TFileInfo* SpaceModel::takeRecords(std::size_t count) {
    if (count >= kFileBlock) {
        // A big folder gets a block of its own and leaves the current one to the others.
        fileBlocks_.push_back(
            std::make_unique_for_overwrite<std::byte[]>(count * sizeof(TFileInfo)));
        blockRecords_ += count;
        return reinterpret_cast<TFileInfo*>(fileBlocks_.back().get());
    }
    // What is left of the current block is given up when it is too short: with 100 places left and
    // 300 asked for, those 100 stay unused. A fresh block always suffices, because larger requests
    // were met above.
    if (count > room_) {
        fileBlocks_.push_back(
            std::make_unique_for_overwrite<std::byte[]>(kFileBlock * sizeof(TFileInfo)));
        blockRecords_ += kFileBlock;
        cursor_ = reinterpret_cast<TFileInfo*>(fileBlocks_.back().get());
        room_ = kFileBlock;
    }
    TFileInfo* first = cursor_;
    cursor_ += count;
    room_ -= count;
    return first;
}

void SpaceModel::reserveFiles(TDirInfo* dir, std::size_t count) {
    if (count == 0)
        return;
    if (count >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many files in one folder");
    dir->Files.giveRoom(takeRecords(count), static_cast<std::uint32_t>(count));
}

TFileInfo* SpaceModel::newRecord(TDirInfo* dir, std::string_view name) {
    const NameRef stored = names_.store(name);
    TFileInfo* slot = dir->Files.takeRoom();
    bool inRoom = slot != nullptr;
    if (!inRoom) {
        slot = takeRecords(1);
        // Records added one by one to one folder stay side by side as long as they can.
        inRoom = dir->Files.takeNext(slot);
    }
    TFileInfo* file = new (slot) TFileInfo{};
    file->Dir = dir;
    file->Name = stored;
    // A record that does not continue the folder's room is entered by pointer, and only after it
    // has been constructed.
    if (!inRoom)
        dir->Files.push_back(file);
    return file;
}

TFileInfo* SpaceModel::addScannedFile(TDirInfo* dir, std::string_view name) {
    TFileInfo* file = newRecord(dir, name);
    ++unlisted_;
    return file;
}

TFileInfo* SpaceModel::addFile(TDirInfo* dir, std::string_view name) {
    // The listing walk would append such a file a second time if it lay in the scanned tree, and
    // the final count would no longer match.
    if (unlisted_ != 0)
        throw std::logic_error("a file added before a scan's files were listed");
    TFileInfo* file = newRecord(dir, name);
    AllFiles.push_back(file);
    return file;
}

void SpaceModel::listScannedFiles(const TDirInfo& root) {
    if (unlisted_ == 0)
        return;
    const std::size_t needed = AllFiles.size() + unlisted_;
    if (needed > AllFiles.capacity()) {
        // Exactly the room needed, in a new list: growing the old one would double it.
        std::vector<TFileInfo*> grown;
        grown.reserve(needed);
        grown.assign(AllFiles.begin(), AllFiles.end());
        AllFiles = std::move(grown);
    }
    // One folder on the way down from the root: Child is the next subfolder to enter, File the
    // next file to append, so the walk resumes where it left off.
    struct Place {
        const TDirInfo* Dir;
        std::size_t Child;
        std::size_t File;
    };
    std::vector<Place> places{{&root, 0, 0}};
    while (!places.empty()) {
        Place& place = places.back();
        const TDirInfo& dir = *place.Dir;
        const std::size_t files = dir.Files.size();
        const bool childLeft = place.Child < dir.Children.size();
        // With files a, b, c and one subfolder whose FilesBefore is 2, the walk appends a and b,
        // then the subfolder's files, then c. The minimum keeps the index within the list.
        const std::size_t until =
            childLeft ? std::min<std::size_t>(dir.Children[place.Child]->FilesBefore, files)
                      : files;
        for (; place.File < until; ++place.File)
            AllFiles.push_back(dir.Files[place.File]);
        if (!childLeft) {
            places.pop_back();
            continue;
        }
        // Child is advanced before the push, which may move the stack's storage and leave `place`
        // dangling.
        const TDirInfo* child = dir.Children[place.Child++].get();
        places.push_back({child, 0, 0});
    }
    // The count matches only if `root` covers every record still waiting, and none that AllFiles
    // already had.
    if (AllFiles.size() != needed)
        throw std::logic_error("the scanned files are not those of the tree");
    unlisted_ = 0;
}

void SpaceModel::release() {
    AllFiles = {};
    AllFiles.reserve(kReservedFiles);
    fileBlocks_.clear();
    blockRecords_ = 0;
    cursor_ = nullptr;
    room_ = 0;
    unlisted_ = 0;
    names_.clear();
    std::vector<std::unique_ptr<TDirInfo>> roots = std::move(Roots);
    Roots.clear();
    takeApart(std::move(roots));
    directoryCount_ = 0;
    DuplicatedDirs.clear();
}

void SpaceModel::renumber(std::vector<std::unique_ptr<TDirInfo>>& level) {
    for (std::size_t i = 0; i < level.size(); ++i)
        level[i]->Row = static_cast<std::int32_t>(i);
}

// While the keys are made, Row is an index over the whole tree, so `keyOf` must not use it, nor
// call nextInTreeOrder. It must not throw either: on a large tree it runs in a std::jthread, where
// an escaping exception ends the program.
void SpaceModel::sortTree(const std::function<std::string(const TDirInfo&)>& keyOf) {
    // Every node's key first, on several threads for a large tree. Until a level is
    // renumbered, the Row of each of its nodes tells where its key lies.
    std::vector<TDirInfo*> nodes;
    nodes.reserve(directoryCount_);
    forEachNode([&nodes](TDirInfo& node) {
        node.Row = static_cast<std::int32_t>(nodes.size());
        nodes.push_back(&node);
    });
    std::vector<std::string> keys(nodes.size());
    const auto makeKeys = [&](std::size_t first, std::size_t last) {
        // Each thread writes only its own elements of a vector already at full size, so no lock is
        // needed.
        for (std::size_t i = first; i < last; ++i)
            keys[i] = keyOf(*nodes[i]);
    };
    inSlices(nodes.size(), threadsFor(nodes.size(), kParallelKeys), makeKeys);

    const auto sortLevel = [&keys](std::vector<std::unique_ptr<TDirInfo>>& level) {
        parallelStableSort(
            level, kParallelKeys,
            [&keys](const std::unique_ptr<TDirInfo>& a, const std::unique_ptr<TDirInfo>& b) {
                // Sorting moves the owning pointers, not the nodes, so Row still leads to the
                // right key and the pointers in `nodes` stay valid. For a root with children b and
                // a, Row is 0, 1 and 2; the children compare keys[1] with keys[2], and renumbering
                // then gives a 0 and b 1.
                return keys[static_cast<std::size_t>(a->Row)] <
                       keys[static_cast<std::size_t>(b->Row)];
            });
        renumber(level);
    };
    sortLevel(Roots);
    // The levels are sorted side by side: each belongs to one node, and a thread touches
    // only the Row of the nodes of its own levels.
    inSlices(nodes.size(), threadsFor(nodes.size(), kParallelKeys),
             [&](std::size_t first, std::size_t last) {
                 for (std::size_t i = first; i < last; ++i)
                     sortLevel(nodes[i]->Children);
             });
}

// `visit` may change a node's fields, as sortTree does with Row, but must not remove nodes: the
// walk holds plain pointers to those still to come.
void SpaceModel::forEachNode(const std::function<void(TDirInfo&)>& visit) const {
    forEachInTreeOrder(Roots, visit);
}

const TDirInfo* SpaceModel::nextInTreeOrder(const TDirInfo* node) const {
    if (!node->Children.empty())
        return node->Children.front().get();
    // Without children, the successor is the next sibling of the nearest ancestor that has one,
    // the node itself included. If A holds B and D, and B holds C, then C has no sibling, B has D,
    // and D follows C.
    for (const TDirInfo* n = node; n != nullptr; n = n->Parent) {
        const auto& level = n->Parent != nullptr ? n->Parent->Children : Roots;
        const auto next = static_cast<std::size_t>(n->Row) + 1;
        if (next < level.size())
            return level[next].get();
    }
    return nullptr;
}

std::size_t SpaceModel::memoryBytes() const {
    // Blocks count with all their room, filled or not, so the figure can exceed the memory really
    // touched.
    std::size_t bytes = blockRecords_ * sizeof(TFileInfo);
    bytes += names_.capacityBytes();
    bytes += AllFiles.capacity() * sizeof(TFileInfo*);
    forEachNode([&bytes](TDirInfo& node) {
        bytes += sizeof(TDirInfo) + node.Text.capacity();
        bytes += node.Files.heapBytes();
        bytes += node.Children.capacity() * sizeof(void*);
    });
    return bytes;
}

} // namespace vorsetta
