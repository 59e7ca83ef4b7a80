#pragma once

#include "fileops/FreedesktopTrash.h"
#include "workspace/PageTag.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorsetta {

class CorePrompter;
class FileHandle;
class GroupList;
class ReportList;
class Workspace;
struct TDirInfo;
struct TFileInfo;

// A path the trash did not take, and why.
struct NotTrashed {
    std::string Path;
    std::string Reason;
};

// The list a command acts on from a page: its group list or its report list; neither on
// Charts and Hints.
struct ActedList {
    ReportList* Report = nullptr;
    GroupList* Group = nullptr;
};

// The file operations of the window and the tests: marking, deleting to the trash,
// archiving and restoring, moving and renaming, with the model and every list following
// what happened on disk, file by file. Before any file is touched its type, size, time and
// inode are compared with the scan; a file that changed or vanished is left alone and
// listed, with every other file that could not be handled and why, in one message at the
// end of the command. Questions and messages go through the prompter.
class FileOperations {
public:
    FileOperations(Workspace& workspace, CorePrompter& prompter, FreedesktopTrash trash);

    // Mark: flips the mark of each of `rows` (positions in `list`).
    void LsvMark(ReportList& list, const std::vector<std::size_t>& rows);
    // Mark: flips the check of line `line` (checked becomes unchecked, else checked).
    void LstMark(GroupList& list, std::int64_t line);

    // Delete: after the question with the count and the bytes, sends the marked files to the
    // trash; those that went leave the model and every list and count as rescued.
    void LsvDelete(ReportList& list);
    void LstDelete(GroupList& list);
    // The tree's Delete key: sends the folder of `node` to the trash as a whole, and its
    // subtree leaves the model. Refused, with the reason, for a drive's root, a placeholder
    // and the archive folder, and when a file of the subtree changed since the scan.
    void deleteDirectory(TDirInfo& node);
    // Sends each of `paths` (absolute) to the trash; the ones that stayed, with why.
    [[nodiscard]] std::vector<NotTrashed> RecycleFile(const std::vector<std::string>& paths);

    // Archive: each marked file outside the archive folder goes into it, each inside it is
    // restored. A restored file's row leaves `list`.
    void LsvArchive(ReportList& list);
    void LstArchive(GroupList& list);

    // A drop of files onto the node `target` is accepted: a scanned folder that is not the
    // archive folder.
    [[nodiscard]] static bool acceptsDrop(const TDirInfo& target);
    // Moves `files` into `target`'s folder (a taken name gets "name (2).ext"); the files
    // already there stay.
    void moveFiles(const std::vector<TFileInfo*>& files, TDirInfo& target);
    // The same for lines of a group list; a line whose file has left the model is named in
    // "Sorry cannot move a deleted file: ".
    void moveLines(const GroupList& list, const std::vector<std::int64_t>& lines, TDirInfo& target);

    // Rename: asks a new name for each marked file (outside the archive folder, for a report
    // list), one at a time; a renamed file's mark goes.
    void LsvRename(ReportList& list);
    void LstRename(GroupList& list);

private:
    struct Run;
    enum class Outcome { Done, Failed, Stop };

    [[nodiscard]] std::string trashOne(Run& run, const std::string& path);
    void deleteFiles(const std::vector<TFileInfo*>& files);
    [[nodiscard]] bool askDelete(std::size_t count, std::uint64_t bytes);
    void archiveOrRestore(const std::vector<TFileInfo*>& files, ReportList* list);
    [[nodiscard]] Outcome ArchiveFile(Run& run, TFileInfo& file);
    [[nodiscard]] bool RestoreFile(Run& run, TFileInfo& file);
    [[nodiscard]] TDirInfo* archiveRecord(Run& run, TDirInfo& root, const std::string& folder,
                                          std::uint64_t size);
    [[nodiscard]] bool renameFile(Run& run, TFileInfo& file);
    // Opens the folder of `file` and compares the file with the scan; the folder, or null
    // when the file is to be left alone (then noted in the run's report).
    [[nodiscard]] std::shared_ptr<const FileHandle> unchangedFolder(Run& run,
                                                                    const TFileInfo& file);

    // Notes that `count` names of the inode `inode` on `device`, which had `links` names, went
    // to the trash; true when none of its names is left outside the trash, so its bytes are
    // freed once the trash is emptied.
    [[nodiscard]] bool lastNamesTrashed(std::uint64_t device, std::uint64_t inode,
                                        std::uint64_t links, std::uint64_t count);

    Workspace& workspace_;
    CorePrompter& prompter_;
    FreedesktopTrash trash_;
    // Names this program sent to the trash of inodes that have several names.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> namesTrashed_;
};

} // namespace vorsetta
