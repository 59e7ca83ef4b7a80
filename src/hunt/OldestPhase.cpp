#include "hunt/OldestPhase.h"

#include "hunt/AllFilesOrder.h"
#include "hunt/HuntContext.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace vorsetta {

bool OldestPhase::selected(const PhaseFlags& flags) const {
    return flags.PHOldest;
}

void OldestPhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, ws.FFileCount)) * 5 / 100;

    context.setStep("Sorting");
    context.pump();
    // The list ends one row above the limit.
    OldestFiles oldest;
    context.whilePumping([&oldest, &context, limit] {
        oldest = oldestMarkedFiles(context.model().AllFiles, context.folderRanks(),
                                   static_cast<std::size_t>(limit + 1));
    });

    context.setStep("Collecting 5% oldest access files");
    ws.lsvOldest.clear();
    context.setProgress(0);
    context.pump();

    ws.lsvOldest.reserve(oldest.Files.size());
    // The progress counts the rows added, as a walk through all files in this order would
    // show it before each file; such a walk stops at the last row unless the list is short.
    for (TFileInfo* file : oldest.Files) {
        context.setProgress(ws.lsvOldest.size(), limit);
        context.pump();
        ws.lsvOldest.add(file);
    }
    if (oldest.EndsUnmarked) {
        context.setProgress(ws.lsvOldest.size(), limit);
        context.pump();
    }

    ws.notifyRefilled(ws.lsvOldest);
    context.finishPhase(PageTag::Oldest);
}

} // namespace vorsetta
