// Moving files by a drop onto the tree, and renaming them.
#include "fileops/FileOperations.h"

#include "fileops/NoReplaceMove.h"
#include "fileops/OperationRun.h"
#include "fileops/ScanCheck.h"
#include "model/FilePath.h"
#include "workspace/CorePrompter.h"
#include "workspace/Workspace.h"

#include <cerrno>
#include <cstring>

namespace vorsetta {

namespace {

// Why `answer` cannot be a file's new name; empty when it can.
std::string refusedName(const std::string& answer) {
    if (answer.empty())
        return "A file name cannot be empty.";
    // A slash would make the rename reach into another folder instead of changing the name.
    if (answer.find('/') != std::string::npos)
        return "A file name cannot hold a \"/\": " + answer;
    // The system calls take the name as a C string, so one with a null byte inside would be cut
    // short there.
    if (answer == "." || answer == ".." || answer.find('\0') != std::string::npos)
        return "This is not a file name: " + answer;
    return {};
}

} // namespace

bool FileOperations::acceptsDrop(const TDirInfo& target) {
    return target.Scanned && !target.IsArchive;
}

// A line without a file but with a valid index had its file removed from the list; the user is
// told and the other lines still move. Indices outside the list are passed over silently.
void FileOperations::moveLines(const GroupList& list, const std::vector<std::int64_t>& lines,
                               TDirInfo& target) {
    std::vector<TFileInfo*> files;
    for (const std::int64_t line : lines) {
        if (TFileInfo* file = list.ItemData(line))
            files.push_back(file);
        else if (list.valid(line))
            prompter_.tell("Sorry cannot move a deleted file: " + list.text(line));
    }
    moveFiles(files, target);
}

void FileOperations::moveFiles(const std::vector<TFileInfo*>& files, TDirInfo& target) {
    if (!acceptsDrop(target))
        return;
    const std::string targetPath = target.Path();
    Run run(workspace_, "These files were not moved to " + targetPath + ":");
    const std::shared_ptr<const FileHandle> to = run.Folders.folder(targetPath);
    std::string refused;
    // errno is read straight after the failed open, before another call can change it.
    if (!to)
        refused = std::strerror(errno);
    else if (!isScannedFolder(to->get(), target))
        refused = "the target folder changed since the scan";
    for (TFileInfo* file : files) {
        // Tested before the refusal, so a file already in the target is not reported as left
        // behind.
        if (file->Dir == &target)
            continue;
        // A bad target does not end the loop: each remaining file is reported with the same
        // reason.
        if (!refused.empty()) {
            run.leftAlone(filePath(*file), refused);
            continue;
        }
        const std::shared_ptr<const FileHandle> from = unchangedFolder(run, *file);
        if (!from)
            continue;
        const MovedFile moved = moveFile(from->get(), std::string(file->Name.view()), to->get());
        if (moved.Error != 0) {
            run.leftAlone(filePath(*file), std::strerror(moved.Error));
            continue;
        }
        // The model follows only after the disk move succeeded, so a failed file keeps its folder,
        // name and rows.
        run.Updates.moveRecord(*file, target);
        // The name differs when it was taken in the target: "a.txt" may have arrived as "a
        // (2).txt".
        if (moved.Name != file->Name.view())
            file->Name = workspace_.Model.storeName(moved.Name);
        file->Inode = moved.Inode;
        // Comes after the folder and name are set, because the group lists' lines are rebuilt from
        // the record.
        run.Updates.AggiornaPath(*file);
    }
    run.finish(prompter_);
}

// Returns true only when the file was renamed on disk and in the model; the callers clear the mark
// on that. A cancelled or unchanged answer gives false without a report.
bool FileOperations::renameFile(Run& run, TFileInfo& file) {
    const std::string name(file.Name.view());
    const std::optional<std::string> answer =
        prompter_.askLine("Rename", "From: " + name + "  To:", name);
    if (!answer || *answer == name)
        return false;
    if (const std::string refused = refusedName(*answer); !refused.empty()) {
        prompter_.tell(refused);
        return false;
    }
    // Looked at after the prompt, so a change made while the user was typing is not missed.
    const std::shared_ptr<const FileHandle> folder = unchangedFolder(run, file);
    if (!folder)
        return false;
    // Both sides use the same open folder, so the file can only change its name, not its place.
    if (const int error = renameNoReplace(folder->get(), name, folder->get(), *answer);
        error != 0) {
        run.leftAlone(filePath(file), error == EEXIST ? "the name " + *answer + " is taken"
                                                      : std::string(std::strerror(error)));
        return false;
    }
    file.Name = workspace_.Model.storeName(*answer);
    run.Updates.AggiornaNome(file);
    return true;
}

void FileOperations::LsvRename(ReportList& list) {
    Run run(workspace_, "These files were not renamed:");
    for (std::size_t i = 0; i < list.size(); ++i) {
        TFileInfo& file = *list[i].File;
        // The tests run left to right, so the prompt appears only for marked files outside
        // archives. A file that was not renamed keeps its mark.
        if (list[i].Marked && !file.Dir->IsArchive && renameFile(run, file))
            list.setMarked(i, false);
    }
    // Clearing a mark does not itself note the list as changed, so that is done here for the views
    // to hear of it in finish().
    run.Updates.rowsChanged(list);
    run.finish(prompter_);
}

void FileOperations::LstRename(GroupList& list) {
    Run run(workspace_, "These files were not renamed:");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto line = static_cast<std::int64_t>(i);
        TFileInfo* file = list.ItemData(line);
        // Lines whose file is gone hold null and are passed over before their state is read.
        if (file != nullptr && list.ItemState(line) == kItemChecked && renameFile(run, *file))
            list.setItemState(line, kItemUnchecked);
    }
    run.Updates.rowsChanged(list);
    run.finish(prompter_);
}

} // namespace vorsetta
