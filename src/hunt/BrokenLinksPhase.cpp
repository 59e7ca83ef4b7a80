/*
 * Finds the marked shortcuts whose link check fails and lists them by name. A test over all
 * entries first yields one flag per file, then the flagged files are checked one after another.
 * The rows are sorted before the list is announced as refilled, and the phase is finished last.
 */
#include "hunt/BrokenLinksPhase.h"

#include "hunt/EntryTests.h"
#include "hunt/HuntContext.h"
#include "hunt/LinkChecker.h"
#include "hunt/RowOrder.h"
#include "workspace/Workspace.h"

namespace vorsetta {

namespace {

// A text shorter than the prefix is no error: substr stops at its end, and the shorter piece
// compares unequal.
bool beginsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool BrokenLinksPhase::selected(const PhaseFlags& flags) const {
    return flags.PHLinks;
}

bool BrokenLinksPhase::inShortcutFolder(std::string_view dirPath, std::string_view desktop,
                                        std::string_view startMenu) {
    return beginsWith(dirPath, desktop) || beginsWith(dirPath, startMenu);
}

void BrokenLinksPhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    context.setStep("Scanning and checking Windows links");
    ws.lsvLink.clear();
    context.setProgress(0);

    // Mounts come and go between hunts; read them now.
    const LinkSystem system = system_ ? *system_ : LinkSystem::current();
    const DateRewriting rewriteDates(ws.Options.RewriteDates);
    const LinkChecker checker(ws.Options, system, rewriteDates);
    // The links of marked shortcut folders found first, on several threads; only they are
    // checked, in AllFiles' order.
    const std::vector<TFileInfo*>& files = ws.Model.AllFiles;
    // The cheap mark test comes first, so files of unmarked directories cost neither a kind test
    // nor a path.
    const FilledLater<std::uint8_t> links = testEntries(files, [&ws] {
        return [&ws](const TFileInfo& file) -> std::uint8_t {
            return file.Dir->Marked && LinkChecker::kindOf(file) != LinkChecker::Kind::None &&
                   inShortcutFolder(file.Dir->Path(), ws.FDesktopDir, ws.FStartMenuDir);
        };
    });
    context.forEachEntry(files, links, [&](TFileInfo* file) {
        if (!checker.CheckLink(*file))
            ws.lsvLink.add(file);
    });

    sortRowsByName(ws.lsvLink, context.folderRanks());
    ws.notifyRefilled(ws.lsvLink);
    context.finishPhase(PageTag::BrokenLinks);
    // The panel is read after finishPhase, so the note extends the text standing there by then
    // instead of replacing it.
    context.setStep(context.status().Panels[1] + rewriteDates.refusedNote());
}

} // namespace vorsetta
