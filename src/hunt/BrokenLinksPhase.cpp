#include "hunt/BrokenLinksPhase.h"

#include "hunt/HuntContext.h"
#include "hunt/LinkChecker.h"
#include "hunt/RowOrder.h"
#include "workspace/Workspace.h"

namespace vorsetta {

namespace {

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
    context.forEachMarkedFile(ws.Model.AllFiles, [&](TFileInfo* file) {
        if (LinkChecker::kindOf(*file) != LinkChecker::Kind::None &&
            inShortcutFolder(file->Dir->Path(), ws.FDesktopDir, ws.FStartMenuDir) &&
            !checker.CheckLink(*file))
            ws.lsvLink.add(file);
    });

    sortRowsByName(ws.lsvLink, context.folderRanks());
    ws.notifyRefilled(ws.lsvLink);
    context.finishPhase(PageTag::BrokenLinks);
    context.setStep(context.status().Panels[1] + rewriteDates.refusedNote());
}

} // namespace vorsetta
