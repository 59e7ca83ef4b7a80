/*
 * Walks all of AllFiles on each call and gathers the paths of the files that share the given
 * file's group.
 */
#include "workspace/DuplicateCopies.h"

#include "model/FilePath.h"

namespace vorsetta {

std::vector<std::string> otherCopyPaths(const SpaceModel& model, const TFileInfo& file) {
    std::vector<std::string> paths;
    // Group 0 means no group; without this exit all ungrouped files would match each other.
    if (file.DupGroup == 0)
        return paths;
    for (const TFileInfo* other : model.AllFiles) {
        if (other != &file && other->DupGroup == file.DupGroup)
            paths.push_back(filePath(*other));
    }
    return paths;
}

} // namespace vorsetta
