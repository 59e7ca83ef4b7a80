#include "hunt/TemporaryPhase.h"

#include "hunt/HuntContext.h"
#include "hunt/RowOrder.h"
#include "platform/AsciiCase.h"
#include "workspace/Workspace.h"

#include <unordered_map>

namespace vorsetta {

namespace {

// True when `dirPath` with "/" appended begins with `folder` (a folder path ending in "/"),
// so the folder itself and everything below it count, a sibling with a longer name not.
// Paths are compared as the bytes they are: two folders whose names differ only in case are
// different folders here. An empty `folder` (none known) matches nothing.
bool insideFolder(const std::string& dirPath, std::string_view folder) {
    if (folder.empty())
        return false;
    const bool slashed = !dirPath.empty() && dirPath.back() == '/';
    const std::size_t length = dirPath.size() + (slashed ? 0 : 1);
    if (length < folder.size())
        return false;
    if (std::string_view(dirPath).substr(0, folder.size()) == folder)
        return true;
    // The only way left to match is with the appended "/" as the folder's last byte.
    return !slashed && length == folder.size() && folder.back() == '/' &&
           std::string_view(dirPath) == folder.substr(0, folder.size() - 1);
}

} // namespace

bool TemporaryPhase::selected(const PhaseFlags& flags) const {
    return flags.PHTemporary || flags.PHZeroSize;
}

bool TemporaryPhase::inTemporaryFolder(const TDirInfo& dir, const OptionFlags& options,
                                       std::string_view tmpDir, std::string_view tempDir) {
    if (!options.IncludeTMP && !options.IncludeTEMP)
        return false;
    const std::string dirPath = dir.Path();
    return (options.IncludeTMP && insideFolder(dirPath, tmpDir)) ||
           (options.IncludeTEMP && insideFolder(dirPath, tempDir));
}

bool TemporaryPhase::isTemporary(const TFileInfo& file, const OptionFlags& options,
                                 bool inTemporaryFolder,
                                 const std::vector<std::string>& extensions) {
    const std::string_view name = file.Name.view();
    const std::size_t dot = name.rfind('.');
    const std::string extension =
        dot == std::string_view::npos ? std::string() : toUpperAscii(name.substr(dot));
    if (options.IncludeTilde &&
        ((extension.size() > 1 && extension[1] == '~') || (!name.empty() && name[0] == '~')))
        return true;
    if (inTemporaryFolder)
        return true;
    if (extension.empty())
        return false;
    for (const std::string& entry : extensions) {
        if (extension.size() == entry.size() + 1 && extension.compare(1, entry.size(), entry) == 0)
            return true;
    }
    return false;
}

void TemporaryPhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    const PhaseFlags& flags = ws.Phases;
    context.setStep("Searching void and temporary files");
    ws.lsvZeroSize.clear();
    ws.lsvTemporary.clear();
    context.setProgress(0);
    context.pump();

    // The folder tests once per folder: a folder's path is made from its names on demand.
    std::unordered_map<const TDirInfo*, bool> folderTest;
    const TDirInfo* lastDir = nullptr;
    bool lastInside = false;
    context.forEachMarkedFile(ws.Model.AllFiles, [&](TFileInfo* file) {
        if (flags.PHZeroSize && file->Size == 0)
            ws.lsvZeroSize.add(file);
        if (!flags.PHTemporary)
            return;
        if (file->Dir != lastDir) {
            lastDir = file->Dir;
            const auto [at, added] = folderTest.try_emplace(lastDir, false);
            if (added)
                at->second = inTemporaryFolder(*lastDir, ws.Options, ws.FTmpDir, ws.FTempDir);
            lastInside = at->second;
        }
        if (isTemporary(*file, ws.Options, lastInside, ws.TempExtensions))
            ws.lsvTemporary.add(file);
    });

    sortRowsByName(ws.lsvTemporary, context.folderRanks());
    sortRowsByName(ws.lsvZeroSize, context.folderRanks());
    ws.notifyRefilled(ws.lsvZeroSize);
    ws.notifyRefilled(ws.lsvTemporary);
    ws.showPage(PageTag::ZeroSize);
    context.finishPhase(PageTag::Temporary);
}

} // namespace vorsetta
