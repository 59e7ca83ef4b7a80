#include "hunt/SameNamePhase.h"

#include "hunt/AllFilesOrder.h"
#include "hunt/GroupLineText.h"
#include "hunt/HuntContext.h"
#include "workspace/Workspace.h"

namespace vorsetta {

bool SameNamePhase::selected(const PhaseFlags& flags) const {
    return flags.PHSameName;
}

void SameNamePhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    std::vector<TFileInfo*>& files = ws.Model.AllFiles;
    const bool oldStyle = ws.Options.OldStyleList;

    context.setStep("Sorting");
    context.pump();
    std::vector<std::uint32_t> names;
    context.whilePumping(
        [&files, &context, &names] { names = sortByName(files, context.folderRanks()); });

    if (oldStyle) {
        ws.lstSameName.clear();
    } else {
        context.setStep("Releasing memory...");
        ws.lsvSameName.clear();
    }
    context.setStep("Finding same name files");
    context.pump();
    context.setProgress(0);

    ListColor color = kColorWhite;
    const auto add = [&](TFileInfo* file) {
        if (oldStyle)
            ws.lstSameName.add(sameNameLineText(*file), color, file);
        else
            ws.lsvSameName.add(file);
    };

    // Unmarked files neither start nor continue a run, so two marked files of one name form
    // a group even with unmarked ones of that name between them.
    TFileInfo* runFirst = nullptr;
    std::uint32_t runName = 0;
    bool runListed = false;
    context.forEachMarkedFile(files, [&](TFileInfo* file, std::size_t i) {
        if (runFirst == nullptr || names[i] != runName) {
            runFirst = file;
            runName = names[i];
            runListed = false;
            return;
        }
        if (!runListed) {
            runListed = true;
            color = color == kColorWhite ? kColorSilver : kColorWhite;
            add(runFirst);
        }
        add(file);
    });

    if (oldStyle)
        ws.notifyRefilled(ws.lstSameName);
    else
        ws.notifyRefilled(ws.lsvSameName);
    context.finishPhase(PageTag::SameName);
}

} // namespace vorsetta
