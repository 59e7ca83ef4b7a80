#include "model/SpaceModel.h"

#include "model/Slices.h"
#include "model/TreeWalk.h"

#include <utility>

namespace vorsetta {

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
    record->Row = static_cast<std::int32_t>(level.size());
    record->Level = parent != nullptr ? parent->Level + 1 : 0;
    level.push_back(std::move(record));
    ++directoryCount_;
    return level.back().get();
}

void SpaceModel::removeNode(TDirInfo* node) {
    auto& level = node->Parent != nullptr ? node->Parent->Children : Roots;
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
        for (auto& child : node->Children)
            pending.push_back(std::move(child));
        ++released;
    }
    return released;
}

TFileInfo* SpaceModel::addScannedFile(TDirInfo* dir, std::string_view name) {
    if (usedInLastBlock_ == kFileBlock) {
        fileBlocks_.push_back(std::make_unique<TFileInfo[]>(kFileBlock));
        usedInLastBlock_ = 0;
    }
    TFileInfo* file = &fileBlocks_.back()[usedInLastBlock_++];
    ++records_;
    file->Dir = dir;
    file->Name = names_.store(name);
    dir->Files.push_back(file);
    return file;
}

TFileInfo* SpaceModel::addFile(TDirInfo* dir, std::string_view name) {
    listScannedFiles(); // they come first
    TFileInfo* file = addScannedFile(dir, name);
    AllFiles.push_back(file);
    ++listed_;
    return file;
}

void SpaceModel::listScannedFiles() {
    if (listed_ == records_)
        return;
    const std::size_t needed = AllFiles.size() + (records_ - listed_);
    if (needed > AllFiles.capacity()) {
        // Exactly the room needed, in a new list: growing the old one would double it.
        std::vector<TFileInfo*> grown;
        grown.reserve(needed);
        grown.assign(AllFiles.begin(), AllFiles.end());
        AllFiles = std::move(grown);
    }
    for (; listed_ < records_; ++listed_)
        AllFiles.push_back(&fileBlocks_[listed_ / kFileBlock][listed_ % kFileBlock]);
}

void SpaceModel::release() {
    AllFiles = {};
    AllFiles.reserve(kReservedFiles);
    fileBlocks_.clear();
    usedInLastBlock_ = kFileBlock;
    records_ = 0;
    listed_ = 0;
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
        for (std::size_t i = first; i < last; ++i)
            keys[i] = keyOf(*nodes[i]);
    };
    inSlices(nodes.size(), threadsFor(nodes.size(), kParallelKeys), makeKeys);

    const auto sortLevel = [&keys](std::vector<std::unique_ptr<TDirInfo>>& level) {
        parallelStableSort(
            level, kParallelKeys,
            [&keys](const std::unique_ptr<TDirInfo>& a, const std::unique_ptr<TDirInfo>& b) {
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

void SpaceModel::forEachNode(const std::function<void(TDirInfo&)>& visit) const {
    forEachInTreeOrder(Roots, visit);
}

const TDirInfo* SpaceModel::nextInTreeOrder(const TDirInfo* node) const {
    if (!node->Children.empty())
        return node->Children.front().get();
    for (const TDirInfo* n = node; n != nullptr; n = n->Parent) {
        const auto& level = n->Parent != nullptr ? n->Parent->Children : Roots;
        const auto next = static_cast<std::size_t>(n->Row) + 1;
        if (next < level.size())
            return level[next].get();
    }
    return nullptr;
}

std::size_t SpaceModel::memoryBytes() const {
    std::size_t bytes = fileBlocks_.size() * kFileBlock * sizeof(TFileInfo);
    bytes += names_.capacityBytes();
    bytes += AllFiles.capacity() * sizeof(TFileInfo*);
    forEachNode([&bytes](TDirInfo& node) {
        bytes += sizeof(TDirInfo) + node.Text.capacity();
        bytes += node.Files.capacity() * sizeof(TFileInfo*);
        bytes += node.Children.capacity() * sizeof(void*);
    });
    return bytes;
}

} // namespace vorsetta
