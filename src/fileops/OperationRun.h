#pragma once

#include "fileops/FileOperations.h"
#include "fileops/FolderAccess.h"
#include "fileops/ModelUpdates.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vorsetta {

// What one file operation command carries from file to file: the model updates, the folders
// it opened, and the files it left alone with the reasons, told in one message at the end.
struct FileOperations::Run {
    Run(Workspace& workspace, std::string heading)
        : Updates(workspace), Heading(std::move(heading)) {}

    // Notes that the file at `path` was left as it was, and why.
    void leftAlone(const std::string& path, std::string_view reason) {
        Problems.push_back(path + ": " + std::string(reason));
    }
    // Finishes the updates and tells what was left alone, if anything.
    void finish(CorePrompter& prompter);

    ModelUpdates Updates;
    FolderCache Folders;
    std::string Heading; // the first line of the closing message
    std::vector<std::string> Problems;
    // Folder records by path, made when a restore first needs one.
    std::unordered_map<std::string, TDirInfo*> Nodes;
};

} // namespace vorsetta
