/*
 * Gathers the candidates into a vector of its own with largeFiles while the window is pumped, then
 * walks them in that order and lists those in marked directories. The list is announced as
 * refilled once the walk is over.
 */
#include "hunt/GreatestPhase.h"

#include "hunt/AllFilesOrder.h"
#include "hunt/HuntContext.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace vorsetta {

bool GreatestPhase::selected(const PhaseFlags& flags) const {
    return flags.PHGreatest;
}

void GreatestPhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();

    context.setStep("Sorting");
    context.setProgress(0);
    context.pump();
    std::vector<TFileInfo*> large;
    context.whilePumping([&large, &context] {
        large = largeFiles(context.model().AllFiles, context.folderRanks(), kMinimumSize);
    });

    context.setStep("Collecting greatest files");
    ws.lsvGreatest.clear();
    context.pump();

    // 3 % of the scanned files only scales the progress bar; it does not limit the list.
    const std::uint64_t scale =
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, ws.FFileCount)) * 3 / 100;
    for (TFileInfo* file : large) {
        // Progress counts the rows listed so far, so files in unmarked directories do not move it;
        // 2000 scanned files give a scale of 60.
        context.setProgress(ws.lsvGreatest.size(), scale);
        context.pump();
        if (file->Dir->Marked)
            ws.lsvGreatest.add(file);
    }

    ws.notifyRefilled(ws.lsvGreatest);
    context.finishPhase(PageTag::Greatest);
}

} // namespace vorsetta
