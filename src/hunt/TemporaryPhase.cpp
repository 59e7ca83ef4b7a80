#include "hunt/TemporaryPhase.h"

#include "hunt/EntryTests.h"
#include "hunt/HuntContext.h"
#include "hunt/RowOrder.h"
#include "platform/AsciiCase.h"
#include "workspace/Workspace.h"

#include <algorithm>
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
    // From the last dot on; read with a to z as A to Z, without making an upper-case copy of
    // every name of a hunt.
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    if (options.IncludeTilde &&
        ((extension.size() > 1 && extension[1] == '~') || (!name.empty() && name[0] == '~')))
        return true;
    if (inTemporaryFolder)
        return true;
    if (extension.empty())
        return false;
    const auto isEntry = [&extension](const std::string& entry) {
        if (extension.size() != entry.size() + 1)
            return false;
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (upperAscii(extension[i + 1]) != entry[i])
                return false;
        }
        return true;
    };
    return std::any_of(extensions.begin(), extensions.end(), isEntry);
}

void TemporaryPhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    const PhaseFlags& flags = ws.Phases;
    context.setStep("Searching void and temporary files");
    ws.lsvZeroSize.clear();
    ws.lsvTemporary.clear();
    context.setProgress(0);
    context.pump();

    // Each file's kind (0 for a file of an unmarked folder) first, on several threads.
    constexpr std::uint8_t kZeroSize = 1;
    constexpr std::uint8_t kTemporary = 2;
    const std::vector<TFileInfo*>& files = ws.Model.AllFiles;
    const FilledLater<std::uint8_t> kinds = testEntries(files, [&ws, &flags] {
        // The folder tests once per folder: a folder's path is made from its names on demand.
        return [&ws, &flags, folderTest = std::unordered_map<const TDirInfo*, bool>(),
                lastDir = static_cast<const TDirInfo*>(nullptr),
                lastInside = false](const TFileInfo& file) mutable -> std::uint8_t {
            if (!file.Dir->Marked)
                return 0;
            std::uint8_t kind = flags.PHZeroSize && file.Size == 0 ? kZeroSize : 0;
            if (!flags.PHTemporary)
                return kind;
            if (file.Dir != lastDir) {
                lastDir = file.Dir;
                const auto [at, added] = folderTest.try_emplace(lastDir, false);
                if (added)
                    at->second = inTemporaryFolder(*lastDir, ws.Options, ws.FTmpDir, ws.FTempDir);
                lastInside = at->second;
            }
            if (isTemporary(file, ws.Options, lastInside, ws.TempExtensions))
                kind |= kTemporary;
            return kind;
        };
    });
    // Only files of marked folders have a kind, so the walk visits no others.
    context.forEachEntry(files, kinds, [&](TFileInfo* file, std::size_t i) {
        if ((kinds[i] & kZeroSize) != 0)
            ws.lsvZeroSize.add(file);
        if ((kinds[i] & kTemporary) != 0)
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
