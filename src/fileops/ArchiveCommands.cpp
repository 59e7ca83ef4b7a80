// Archive and restore: a marked file moves into the archive folder "Qvr Tray" right under its
// root under a numbered name, with the index "QvrTrayX.INI" remembering where it came from,
// and back.
#include "fileops/FileOperations.h"

#include "fileops/NoReplaceMove.h"
#include "fileops/OperationRun.h"
#include "fileops/ScanCheck.h"
#include "model/FilePath.h"
#include "platform/AsciiCase.h"
#include "settings/IniFile.h"
#include "settings/IniWriteError.h"
#include "workspace/ArchiveCaptions.h"
#include "workspace/CorePrompter.h"
#include "workspace/Workspace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vorsetta {

namespace {

constexpr std::string_view kTrayName = "Qvr Tray";
constexpr std::string_view kCounterSection = "Counter";
constexpr std::string_view kCounterKey = "QvrTray";

// The counter as the profile routines read a number: its leading digits, 0 without any.
std::uint64_t counterOf(const IniFile& index) {
    const std::string text = index.value(kCounterSection, kCounterKey).value_or("");
    std::uint64_t number = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9' || number > UINT64_MAX / 10 - 9)
            break;
        number = number * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return number;
}

TDirInfo& rootOf(TDirInfo& dir) {
    TDirInfo* node = &dir;
    while (node->Parent != nullptr)
        node = node->Parent;
    return *node;
}

// The archive folder's record under `root`, or null when it has none.
TDirInfo* trayOf(TDirInfo& root) {
    for (const auto& child : root.Children) {
        if (child->IsArchive)
            return child.get();
    }
    return nullptr;
}

std::string indexPath(const std::string& tray) {
    return joinPath(tray, ArchiveCaptions::kIndexName);
}

// The folder `folderPath` that a file archived from below `root` goes back to, or null. The
// index is a file in the drive's tree that others may have written, so its path must lie
// below the root the file was archived from and is followed from the root without passing a
// link.
std::shared_ptr<const FileHandle> restoreFolder(FolderCache& folders, const TDirInfo& root,
                                                const std::string& folderPath) {
    const std::string rootPath = root.Path();
    std::shared_ptr<const FileHandle> rootFolder = folders.folder(rootPath);
    if (!rootFolder || !isScannedFolder(rootFolder->get(), root) ||
        (folderPath != rootPath && !liesBelow(folderPath, rootPath)))
        return nullptr;
    if (folderPath == rootPath)
        return rootFolder;
    auto below = std::make_shared<const FileHandle>(openFolderBelow(
        rootFolder->get(),
        std::string_view(folderPath).substr(rootPath == "/" ? 1 : rootPath.size() + 1)));
    return below->valid() ? below : nullptr;
}

} // namespace

void FileOperations::LsvArchive(ReportList& list) {
    std::vector<TFileInfo*> marked;
    for (const ReportList::Row& row : list) {
        if (row.Marked)
            marked.push_back(row.File);
    }
    archiveOrRestore(marked, &list);
}

void FileOperations::LstArchive(GroupList& list) {
    std::vector<TFileInfo*> checked;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TFileInfo* file = list.ItemData(static_cast<std::int64_t>(i));
        if (file != nullptr && list.ItemState(static_cast<std::int64_t>(i)) == kItemChecked)
            checked.push_back(file);
    }
    archiveOrRestore(checked, nullptr);
}

void FileOperations::archiveOrRestore(const std::vector<TFileInfo*>& files, ReportList* list) {
    Run run(workspace_, "These files were left where they are:");
    for (TFileInfo* file : files) {
        if (!file->Dir->IsArchive) {
            if (ArchiveFile(run, *file) == Outcome::Stop)
                break;
            continue;
        }
        // A file in the archive folder is restored, from a group list too, rather than
        // archived a second time under a new number.
        if (RestoreFile(run, *file) && list != nullptr)
            run.Updates.dropRow(*list, *file);
    }
    run.finish(prompter_);
}

FileOperations::Outcome FileOperations::ArchiveFile(Run& run, TFileInfo& file) {
    const std::shared_ptr<const FileHandle> folder = unchangedFolder(run, file);
    if (!folder)
        return Outcome::Failed;
    TDirInfo& root = rootOf(*file.Dir);
    TDirInfo* record = trayOf(root);
    const std::string tray = record != nullptr ? record->Path() : joinPath(root.Path(), kTrayName);
    const std::string index = indexPath(tray);
    // Made again when the user removed it since; the folder is the user's own, so files
    // from private folders do not become readable to others by landing in it.
    const std::string trayName = tray.substr(tray.rfind('/') + 1);
    if (const std::shared_ptr<const FileHandle> rootFolder = run.Folders.folder(root.Path()))
        ::mkdirat(rootFolder->get(), trayName.c_str(), 0700);
    const std::shared_ptr<const FileHandle> trayFolder = run.Folders.folder(tray);
    if (!trayFolder) {
        prompter_.tellError("Unable to write to " + index);
        return Outcome::Stop;
    }
    IniFile ini(index, LineEnding::CrLf);
    ini.load();
    const std::string number = "Qvr" + std::to_string(counterOf(ini) + 1);
    try {
        // The number is spent before the rename, so it is never given out twice.
        ini.setValue(kCounterSection, kCounterKey, number.substr(3));
        ini.save();
    } catch (const IniWriteError&) {
        prompter_.tellError("Unable to write to " + index);
        return Outcome::Stop;
    }
    const std::string original = filePath(file);
    const std::string name(file.Name.view());
    const int trayFd = trayFolder->get();
    if (const int error = renameNoReplace(folder->get(), name, trayFd, number); error != 0) {
        run.leftAlone(original, std::strerror(error));
        return Outcome::Failed;
    }
    try {
        ini.setValue(ArchiveCaptions::kSection, number, original);
        ini.save();
    } catch (const IniWriteError&) {
        // Without its line in the index the file could never be restored: it goes back.
        if (renameNoReplace(trayFd, number, folder->get(), name) != 0)
            run.leftAlone(joinPath(tray, number),
                          "archived from " + original + ", which the index could not record");
        prompter_.tellError("Unable to write to " + index);
        return Outcome::Stop;
    }

    run.Updates.EliminaLink(file);
    if (record == nullptr)
        record = archiveRecord(run, root, tray, file.Size);
    run.Updates.moveRecord(file, *record);
    file.Name = workspace_.Model.storeName(number);
    return Outcome::Done;
}

TDirInfo* FileOperations::archiveRecord(Run& run, TDirInfo& root, const std::string& folder,
                                        std::uint64_t size) {
    auto record = std::make_unique<TDirInfo>();
    record->Text = std::string(kTrayName);
    record->IsArchive = true;
    record->Scanned = true;
    record->ClusterSize = 4096;
    record->Size = size;
    record->FileCount = 1;
    record->ImageIndex = kImageArchive;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        record->Device = st.st_dev;
        record->Inode = st.st_ino;
    }
    return run.Updates.addNode(root, std::move(record), kTrayName);
}

bool FileOperations::RestoreFile(Run& run, TFileInfo& file) {
    const std::string tray = file.Dir->Path();
    IniFile ini(indexPath(tray), LineEnding::CrLf);
    ini.load();
    const std::string original =
        ini.value(ArchiveCaptions::kSection, file.Name.view()).value_or("");
    if (original.empty() || original.front() != '/') {
        prompter_.tell("Cannot restore the file becouse the index file is lost.");
        return false;
    }
    const std::size_t slash = original.rfind('/');
    const std::string folderPath = slash == 0 ? "/" : original.substr(0, slash);
    const std::string name = original.substr(slash + 1);
    const std::string archived = filePath(file);
    const std::shared_ptr<const FileHandle> trayFolder = unchangedFolder(run, file);
    if (!trayFolder)
        return false;
    const std::shared_ptr<const FileHandle> target =
        name.empty() || name == "." || name == ".."
            ? nullptr
            : restoreFolder(run.Folders, rootOf(*file.Dir), folderPath);
    const int error = !target ? EINVAL
                              : renameNoReplace(trayFolder->get(), std::string(file.Name.view()),
                                                target->get(), name);
    if (error == EEXIST) {
        prompter_.tell("Cannot restore the file becouse a file with the same name exists.");
        return false;
    }
    if (error != 0) {
        prompter_.tell("Error restoring " + archived + " to " + original);
        return false;
    }
    try {
        ini.removeValue(ArchiveCaptions::kSection, file.Name.view());
        ini.save();
    } catch (const IniWriteError&) {
        // The file is back; its stale line names a number that no file has any more.
        run.leftAlone(indexPath(tray), "the restored file's line could not be removed");
    }

    if (run.Nodes.empty()) {
        workspace_.Model.forEachNode(
            [&run](TDirInfo& node) { run.Nodes.emplace(node.Path(), &node); });
    }
    const auto home = run.Nodes.find(folderPath);
    if (home == run.Nodes.end()) {
        // Back in a folder the model does not hold: the record can show it nowhere.
        run.Updates.Buttalo(file);
        return true;
    }
    run.Updates.moveRecord(file, *home->second);
    file.Name = workspace_.Model.storeName(name);
    run.Updates.AggiornaPath(file);
    return true;
}

} // namespace vorsetta
