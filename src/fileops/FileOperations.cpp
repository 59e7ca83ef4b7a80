// Marking and deleting, and what every file operation shares.
#include "fileops/FileOperations.h"

#include "fileops/OperationRun.h"
#include "fileops/ScanCheck.h"
#include "model/FilePath.h"
#include "model/TreeWalk.h"
#include "platform/MountTable.h"
#include "platform/NumberMask.h"
#include "workspace/CorePrompter.h"
#include "workspace/Workspace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace vorsetta {

namespace {

// A closing message names at most this many files; a command over thousands of files that
// all failed for one reason needs no message box of thousands of lines.
constexpr std::size_t kNamedProblems = 20;

// The folder part and the name part of an absolute path ("/" for a file right under "/").
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

void FileOperations::Run::finish(CorePrompter& prompter) {
    Updates.finish();
    if (Problems.empty())
        return;
    std::string text = Heading;
    for (std::size_t i = 0; i < Problems.size() && i < kNamedProblems; ++i)
        text += "\n" + Problems[i];
    if (Problems.size() > kNamedProblems)
        text += "\n... and " + std::to_string(Problems.size() - kNamedProblems) + " more";
    prompter.tell(text);
}

FileOperations::FileOperations(Workspace& workspace, CorePrompter& prompter, FreedesktopTrash trash)
    : workspace_(workspace), prompter_(prompter), trash_(std::move(trash)) {}

std::shared_ptr<const FileHandle> FileOperations::unchangedFolder(Run& run, const TFileInfo& file) {
    std::shared_ptr<const FileHandle> folder = run.Folders.folder(file.Dir->Path());
    if (!folder) {
        run.leftAlone(filePath(file),
                      "its folder cannot be opened (" + std::string(std::strerror(errno)) + ")");
        return nullptr;
    }
    if (const ScanDrift drift = driftSinceScan(folder->get(), file); drift != ScanDrift::Same) {
        run.leftAlone(filePath(file), driftText(drift));
        return nullptr;
    }
    return folder;
}

void FileOperations::LsvMark(ReportList& list, const std::vector<std::size_t>& rows) {
    for (const std::size_t row : rows) {
        if (row < list.size())
            list.setMarked(row, !list[row].Marked);
    }
    workspace_.notify({WorkspaceChange::MarksChanged, &list, nullptr, nullptr});
}

void FileOperations::LstMark(GroupList& list, std::int64_t line) {
    if (!list.valid(line))
        return;
    list.setItemState(line, list.ItemState(line) == kItemChecked ? kItemUnchecked : kItemChecked);
    workspace_.notify({WorkspaceChange::RowsChanged, nullptr, &list, nullptr});
}

bool FileOperations::askDelete(std::size_t count, std::uint64_t bytes) {
    return prompter_.confirm("I will delete " + std::to_string(count) + " files for a total of " +
                             formatWithMask(static_cast<double>(bytes), "0", workspace_.Locale) +
                             " bytes. Are you sure ?");
}

void FileOperations::LsvDelete(ReportList& list) {
    std::vector<TFileInfo*> marked;
    std::uint64_t bytes = 0;
    for (const ReportList::Row& row : list) {
        if (row.Marked) {
            marked.push_back(row.File);
            bytes += row.File->Size;
        }
    }
    if (marked.empty() || !askDelete(marked.size(), bytes))
        return;
    deleteFiles(marked);
}

void FileOperations::LstDelete(GroupList& list) {
    std::vector<TFileInfo*> checked;
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TFileInfo* file = list.ItemData(static_cast<std::int64_t>(i));
        if (file != nullptr && list.ItemState(static_cast<std::int64_t>(i)) == kItemChecked) {
            checked.push_back(file);
            bytes += file->Size;
        }
    }
    // The group list asks also with nothing checked, as it always has.
    if (!askDelete(checked.size(), bytes))
        return;
    deleteFiles(checked);
}

void FileOperations::deleteFiles(const std::vector<TFileInfo*>& files) {
    Run run(workspace_, "These files were not sent to the trash:");
    for (TFileInfo* file : files) {
        const std::shared_ptr<const FileHandle> folder = unchangedFolder(run, *file);
        if (!folder)
            continue;
        const std::string path = filePath(*file);
        const std::string name(file->Name.view());
        struct stat st {};
        const bool known = ::fstatat(folder->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (std::string why = trash_.trash(folder->get(), name, path); !why.empty()) {
            run.leftAlone(path, why);
            continue;
        }
        if (known && lastNamesTrashed(st.st_dev, st.st_ino, st.st_nlink, 1))
            workspace_.FRescuedBytes += file->Size;
        run.Updates.Buttalo(*file);
    }
    run.finish(prompter_);
}

std::string FileOperations::trashOne(Run& run, const std::string& path) {
    const auto [folderPath, name] = splitPath(path);
    const std::shared_ptr<const FileHandle> folder = run.Folders.folder(folderPath);
    if (!folder)
        return "its folder cannot be opened (" + std::string(std::strerror(errno)) + ")";
    return trash_.trash(folder->get(), name, path);
}

std::vector<NotTrashed> FileOperations::RecycleFile(const std::vector<std::string>& paths) {
    Run run(workspace_, {});
    std::vector<NotTrashed> stayed;
    for (const std::string& path : paths) {
        if (std::string why = trashOne(run, path); !why.empty())
            stayed.push_back({path, std::move(why)});
    }
    return stayed;
}

bool FileOperations::lastNamesTrashed(std::uint64_t device, std::uint64_t inode,
                                      std::uint64_t links, std::uint64_t count) {
    if (links <= count)
        return true;
    std::uint64_t& trashed = namesTrashed_[{device, inode}];
    trashed += count;
    return trashed >= links;
}

void FileOperations::deleteDirectory(TDirInfo& node) {
    if (node.isRoot()) {
        prompter_.tell("The top folder of a drive cannot be deleted: " + node.Path());
        return;
    }
    if (node.IsArchive) {
        prompter_.tell("The archive folder cannot be deleted: " + node.Path());
        return;
    }
    // What the model still holds of the folder: files deleted from it before are neither
    // counted again nor rescued twice.
    std::int32_t files = 0;
    std::uint64_t bytes = 0;
    forEachInSubtree(node, [&](const TDirInfo& dir) {
        for (const TFileInfo* file : dir.Files) {
            if (file->Dir == &dir) {
                ++files;
                bytes += file->Size;
            }
        }
    });
    if (!prompter_.confirm(
            "I will delete " + std::to_string(files) + " files for a total of " +
            formatWithMask(static_cast<double>(bytes) / 1024 / 1024, "0.0", workspace_.Locale) +
            " MegaBytes. Are you sure ?"))
        return;

    const std::string path = node.Path();
    Run run(workspace_, "The folder " + path + " was not sent to the trash:");
    // The folder goes as a whole, so every file the scan saw in it must still be as it was;
    // and the folder itself must be the one scanned, not another put in its place.
    const auto [parentPath, name] = splitPath(path);
    const std::shared_ptr<const FileHandle> parent = run.Folders.folder(parentPath);
    struct stat st {};
    if (!parent || ::fstatat(parent->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(st.st_mode) || (node.Inode != 0 && st.st_ino != node.Inode)) {
        run.leftAlone(path, driftText(ScanDrift::Vanished));
        run.finish(prompter_);
        return;
    }
    // A file system mounted below the folder is none of it: the scan never went in, and in
    // the trash it would go with the folder when the trash is emptied.
    for (const MountEntry& mount : readMountTable()) {
        if (liesBelow(mount.MountPoint, path))
            run.leftAlone(mount.MountPoint, "a file system is mounted there");
    }
    // The inodes of the folder's files, with how many of their names lie in it: one that has
    // names elsewhere frees nothing when the folder goes.
    struct Names {
        std::uint64_t Links = 0;
        std::uint64_t Inside = 0;
        std::uint64_t Size = 0;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Names> inodes;
    forEachInSubtree(node, [&](const TDirInfo& dir) {
        for (const TFileInfo* file : dir.Files) {
            if (file->Dir != &dir)
                continue;
            const std::shared_ptr<const FileHandle> folder = unchangedFolder(run, *file);
            struct stat fileSt {};
            const std::string fileName(file->Name.view());
            if (!folder ||
                ::fstatat(folder->get(), fileName.c_str(), &fileSt, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            Names& names = inodes[{fileSt.st_dev, fileSt.st_ino}];
            names.Links = fileSt.st_nlink;
            names.Size = file->Size;
            ++names.Inside;
        }
    });
    if (run.Problems.empty()) {
        if (std::string why = trash_.trash(parent->get(), name, path); !why.empty()) {
            run.leftAlone(path, why);
        } else {
            for (const auto& [id, names] : inodes) {
                if (lastNamesTrashed(id.first, id.second, names.Links, names.Inside))
                    workspace_.FRescuedBytes += names.Size;
            }
            run.Updates.removeSubtree(node);
        }
    }
    run.finish(prompter_);
}

} // namespace vorsetta
