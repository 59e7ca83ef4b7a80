#include "hunt/SameNamePhase.h"

#include "hunt/AllFilesOrder.h"
#include "hunt/GroupLineText.h"
#include "hunt/HuntContext.h"
#include "workspace/Workspace.h"

namespace vorsetta {

namespace {

// The rows the walk lists: the marked entries of each name that two or more marked entries
// share, counted first so that a list of a million rows is made room for once.
std::size_t listedRows(const NameOrder& order) {
    std::size_t rows = 0;
    for (std::size_t begin = 0; begin < order.Names.size();) {
        std::size_t end = begin;
        std::size_t marked = 0;
        for (; end < order.Names.size() && order.Names[end] == order.Names[begin]; ++end)
            marked += order.Marked[end];
        if (marked > 1)
            rows += marked;
        begin = end;
    }
    return rows;
}

} // namespace

bool SameNamePhase::selected(const PhaseFlags& flags) const {
    return flags.PHSameName;
}

void SameNamePhase::run(HuntContext& context) {
    Workspace& ws = context.workspace();
    const bool oldStyle = ws.Options.OldStyleList;

    context.setStep("Sorting");
    context.pump();
    NameOrder order;
    context.whilePumping([&order, &context] {
        order = inNameOrder(context.model().AllFiles, context.folderRanks());
    });
    const FilledLater<std::uint32_t>& names = order.Names;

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
    if (oldStyle)
        ws.lstSameName.reserve(listedRows(order));
    else
        ws.lsvSameName.reserve(listedRows(order));
    context.forEachEntry(order.Files, order.Marked, [&](TFileInfo* file, std::size_t i) {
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
