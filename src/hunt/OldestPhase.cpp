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
    std::vector<TFileInfo*>& files = ws.Model.AllFiles;

    context.setStep("Sorting");
    context.pump();
    context.whilePumping([&files, &context] { sortByAccessAge(files, context.folderRanks()); });

    context.setStep("Collecting 5% oldest access files");
    ws.lsvOldest.clear();
    context.setProgress(0);
    context.pump();

    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, ws.FFileCount)) * 5 / 100;
    ws.lsvOldest.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(limit + 10, files.size())));
    for (TFileInfo* file : files) {
        // The test comes before the add, so the list ends one row above the limit.
        if (ws.lsvOldest.size() > limit)
            break;
        context.setProgress(ws.lsvOldest.size(), limit);
        context.pump();
        if (file->Dir->Marked)
            ws.lsvOldest.add(file);
    }

    ws.notifyRefilled(ws.lsvOldest);
    context.finishPhase(PageTag::Oldest);
}

} // namespace vorsetta
