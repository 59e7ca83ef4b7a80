#include "hunt/DuplicatePhase.h"

#include "hunt/AllFilesOrder.h"
#include "hunt/DuplicateJudge.h"
#include "hunt/DuplicatePlanner.h"
#include "hunt/GroupLineText.h"
#include "hunt/HuntContext.h"
#include "model/SpaceModel.h"
#include "platform/NumberMask.h"
#include "platform/Processors.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vorsetta {

namespace {

// The runs of equal-sized, non-empty entries in which the walk will find an anchor: two or
// more entries with a marked one before the last.
std::vector<DuplicatePlanner::Run> candidateRuns(const std::vector<TFileInfo*>& files) {
    std::vector<DuplicatePlanner::Run> runs;
    for (std::size_t begin = 0; begin < files.size();) {
        std::size_t end = begin + 1;
        while (end < files.size() && files[end]->Size == files[begin]->Size)
            ++end;
        if (files[begin]->Size > 0 && end - begin > 1) {
            for (std::size_t i = begin; i + 1 < end; ++i) {
                if (files[i]->Dir->Marked) {
                    runs.push_back({begin, end});
                    break;
                }
            }
        }
        begin = end;
    }
    return runs;
}

// The files listed so far, in whichever of the two lists the phase fills.
std::size_t listedCount(const Workspace& workspace, bool oldStyle) {
    return oldStyle ? workspace.lstDoppi.size() : workspace.lsvDoppi.size();
}

std::string kiloText(std::uint64_t bytes) {
    return std::to_string(bytes / 1000);
}

} // namespace

// The working values of one run of the phase.
struct DuplicatePhase::Search {
    bool OldStyle = false;
    std::int32_t Group = 0;
    ListColor Colour = kColorWhite;
    std::uint64_t Saved = 0; // bytes of every member but the first of each group
    double LastShown = -1.0;
    std::string DatesNote; // what the end of the phase says of access times not put back
};

DuplicatePhase::DuplicatePhase(unsigned workers) : workers_(workers) {}

unsigned DuplicatePhase::defaultWorkers() {
    const unsigned usable = usableProcessors();
    // On one processor a worker would only take turns with the phase. Past half of them the
    // workers mostly wait on each other in the kernel (opening files of the same folders) and
    // on the phase: on 15 processors 4 to 8 workers were fastest, 15 slower.
    return usable > 1 ? usable / 2 : 0U;
}

bool DuplicatePhase::selected(const PhaseFlags& flags) const {
    return flags.PHDupes;
}

void DuplicatePhase::addToList(HuntContext& context, Search& search, TFileInfo& file) {
    Workspace& workspace = context.workspace();
    if (search.OldStyle)
        workspace.lstDoppi.add(dupLineText(file), search.Colour, &file);
    else
        workspace.lsvDoppi.add(&file, search.Group);
}

void DuplicatePhase::findDuplicates(HuntContext& context, Search& search) const {
    Workspace& workspace = context.workspace();
    const std::vector<TFileInfo*>& files = context.model().AllFiles;
    const PhaseFlags flags = workspace.Phases;
    const DateRewriting rewriteDates(workspace.Options.RewriteDates);
    const ListedFileOpener opener(context.model().Roots);
    const DuplicateJudge judge(files, flags, opener, rewriteDates);
    DuplicatePlanner planner(judge, candidateRuns(files), workers_, [&context] { context.pump(); });
    const auto& runs = planner.runs();
    // Only the files of the runs can be listed. A list grown by doubling moves all its rows
    // at once, a wait of the window when there are a million of them: room for them all is
    // made now. The rows' room is made in a list of its own beside the pump (the views may
    // read the workspace's meanwhile), so that the first touch of its pages does not keep
    // the window waiting either.
    std::size_t listable = 0;
    for (const DuplicatePlanner::Run& candidates : runs)
        listable += candidates.End - candidates.Begin;
    if (search.OldStyle) {
        workspace.lstDoppi.reserve(listable);
    } else if (workspace.lsvDoppi.capacity() < listable) {
        ReportList room;
        context.whilePumping([&room, listable] { room.reserveTouched(listable); });
        workspace.lsvDoppi = std::move(room); // it was emptied
    }
    // A model not made by a scan may not have counted its files.
    const double total = static_cast<double>(
        workspace.FFileCount > 0 ? static_cast<std::uint64_t>(workspace.FFileCount) : files.size());

    std::size_t run = 0;
    std::size_t quickRun = runs.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        TFileInfo& f = *files[i];
        context.pump();
        if (!f.Dir->Marked)
            continue;
        const double p = static_cast<double>(i) * 100.0 / total;
        if (p - search.LastShown > 0.06) {
            context.setCount(std::to_string(f.Size));
            context.setStep("Finding Duplicates " + formatWithMask(p, "0.00", workspace.Locale) +
                            "% Dupes: " + std::to_string(listedCount(workspace, search.OldStyle)) +
                            " (" + kiloText(search.Saved) + "K)");
            context.setDetail(std::string(f.Name.view()));
            search.LastShown = p;
            context.setProgress(std::min(100, static_cast<int>(p)));
        }
        context.pump();
        if (f.Size == 0 || i + 1 == files.size() || f.IsDuplicate || files[i + 1]->Size != f.Size)
            continue;
        if (context.stopRequested())
            break;

        while (run < runs.size() && runs[run].End <= i)
            ++run;
        if (run == runs.size() || runs[run].Begin > i)
            throw std::logic_error("duplicate search found an anchor outside its runs");
        const std::size_t begin = runs[run].Begin;
        if (flags.PHCRC && quickRun != run) {
            // The judge read each quick checksum once and keeps it, so an entry still at 0
            // (it could not be read) would stay 0 on every later pass over the run: one pass,
            // at the run's first anchor, gives every entry its final value.
            const std::vector<std::uint32_t> quick = planner.takeQuickChecksums(run);
            quickRun = run;
            for (std::size_t g = i; g < runs[run].End; ++g)
                if (files[g]->Crc == 0 && files[g]->Dir->Marked)
                    files[g]->Crc = quick[g - begin];
        }
        const DuplicateJudge::Anchor anchor = planner.takeAnchor(run);
        if (begin + anchor.Offset != i)
            throw std::logic_error("duplicate search out of step with its judge");
        for (const std::uint32_t offset : anchor.Matches) {
            TFileInfo& g = *files[begin + offset];
            if (!f.IsDuplicate) {
                ++search.Group;
                search.Colour = search.Colour == kColorWhite ? kColorSilver : kColorWhite;
                f.IsDuplicate = true;
                f.Dir->DupCount += 1;
                f.Dir->DupSize += f.Size;
                f.DupGroup = search.Group;
                addToList(context, search, f);
            }
            g.IsDuplicate = true;
            g.Dir->DupCount += 1;
            g.Dir->DupSize += f.Size;
            g.DupGroup = search.Group;
            addToList(context, search, g);
            search.Saved += g.Size;
        }
    }
    search.DatesNote = rewriteDates.refusedNote();
}

void DuplicatePhase::run(HuntContext& context) {
    Workspace& workspace = context.workspace();
    SpaceModel& model = context.model();
    std::vector<TFileInfo*>& files = model.AllFiles;
    Search search;
    search.OldStyle = workspace.Options.OldStyleList;

    for (TFileInfo* file : files) {
        file->IsDuplicate = false;
        file->Crc = 0;
        file->DupGroup = 0;
        file->Dir->DupCount = 0;
        file->Dir->DupSize = 0;
    }

    context.setStep("Sorting");
    context.setProgress(0);
    context.pump();
    context.whilePumping([&files, &context] { sortBySize(files, context.folderRanks()); });

    if (search.OldStyle) {
        workspace.lstDoppi.clear();
    } else {
        context.setStep("Releasing memory...");
        workspace.lsvDoppi.clear();
    }

    findDuplicates(context, search);

    if (search.OldStyle)
        workspace.notifyRefilled(workspace.lstDoppi);
    else
        workspace.notifyRefilled(workspace.lsvDoppi);
    const std::size_t listed = listedCount(workspace, search.OldStyle);

    context.setCount(std::to_string(workspace.FFileCount));
    context.setDetail({});
    context.setStep("Sorting");
    context.pump();
    // Without a group no folder is fully duplicated, and nothing reads the order by folder
    // (the twins of a copy are looked up in it): the sort would be work for nothing.
    const bool anyGroup = search.Group > 0;
    if (anyGroup)
        context.whilePumping([&files, &context] { sortByDirectory(files, context.folderRanks()); });

    context.setStep("Finding Duplicated Directories");
    context.pump();
    model.DuplicatedDirs.clear();
    for (std::size_t begin = 0; anyGroup && begin < files.size();) {
        TDirInfo* dir = files[begin]->Dir;
        bool allDuplicates = true;
        std::size_t end = begin;
        for (; end < files.size() && files[end]->Dir == dir; ++end)
            allDuplicates = allDuplicates && files[end]->IsDuplicate;
        if (allDuplicates)
            model.DuplicatedDirs.push_back(dir);
        begin = end;
    }

    context.setStep("Done. Found dupes: " + std::to_string(listed) + " (You can save up to " +
                    kiloText(search.Saved) + "K)" + search.DatesNote);
    workspace.showPage(PageTag::Duplicates);
}

} // namespace vorsetta
