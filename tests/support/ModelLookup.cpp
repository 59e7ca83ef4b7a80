/*
 * Linear searches through a SpaceModel, by exact comparison of full path text.
 */
#include "support/ModelLookup.h"

#include "model/FilePath.h"

namespace vorsetta::test {

TDirInfo* nodeAt(const SpaceModel& model, const std::string& path) {
    TDirInfo* found = nullptr;
    model.forEachNode([&](TDirInfo& node) {
        if (node.Path() == path)
            found = &node;
    });
    // The walk visits every node, so the last match wins here, while fileAt stops at its first.
    return found;
}

TFileInfo* fileAt(const SpaceModel& model, const std::string& path) {
    for (TFileInfo* file : model.AllFiles) {
        if (filePath(*file) == path)
            return file;
    }
    return nullptr;
}

} // namespace vorsetta::test
