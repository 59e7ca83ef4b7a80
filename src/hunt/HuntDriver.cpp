/*
 * Runs the selected phases in two passes over one list, the file stage and then the content stage,
 * all sharing a single HuntContext. status_ is a copy of the context's status, taken at the start,
 * after each phase and at the end, while the pump sees the live one.
 */
#include "hunt/HuntDriver.h"

#include "hunt/BrokenLinksPhase.h"
#include "hunt/DuplicatePhase.h"
#include "hunt/GreatestPhase.h"
#include "hunt/OldestPhase.h"
#include "hunt/SameNamePhase.h"
#include "hunt/TemporaryPhase.h"
#include "platform/ElapsedText.h"
#include "workspace/Workspace.h"

namespace vorsetta {

HuntDriver::HuntDriver() : HuntDriver(standardPhases()) {}

HuntDriver::HuntDriver(std::vector<std::unique_ptr<HuntPhase>> phases)
    : phases_(std::move(phases)) {}

std::vector<std::unique_ptr<HuntPhase>> HuntDriver::standardPhases() {
    std::vector<std::unique_ptr<HuntPhase>> phases;
    phases.push_back(std::make_unique<TemporaryPhase>());
    phases.push_back(std::make_unique<BrokenLinksPhase>());
    phases.push_back(std::make_unique<SameNamePhase>());
    phases.push_back(std::make_unique<OldestPhase>());
    phases.push_back(std::make_unique<GreatestPhase>());
    phases.push_back(std::make_unique<DuplicatePhase>());
    return phases;
}

void HuntDriver::runStage(HuntStage stage, HuntContext& context) {
    const PhaseFlags& flags = context.workspace().Phases;
    for (const auto& phase : phases_) {
        // A phase passed over here leaves no report and does not touch the status.
        if (phase->stage() != stage || !phase->selected(flags))
            continue;
        context.setProgress(0);
        phase->run(context);
        // Read right after run(), before the next phase overwrites panel 1.
        reports_.push_back({std::string(phase->name()), context.status().Panels[1]});
        status_ = context.status();
    }
}

void HuntDriver::run(Workspace& workspace, HuntContext::Pump pump) {
    reports_.clear();
    workspace.StartTime = WallClock::now();
    // Cleared before any phase runs, or a Stop left from an earlier hunt would still be seen.
    workspace.StopRequested = false;

    HuntContext context(workspace, std::move(pump));
    context.setAnimation(HuntAnimation::FindFolder);
    context.setProgress(0);
    status_ = context.status();
    runStage(HuntStage::Files, context);
    // The animation changes here on every hunt, whether or not a content phase follows.
    context.setAnimation(HuntAnimation::FindFile);
    runStage(HuntStage::Contents, context);

    workspace.EndTime = WallClock::now();
    // Must follow the last phase, since finishPhase empties panel 2.
    context.setDetail(elapsedStatusText(workspace.StartTime, workspace.EndTime));
    context.setAnimation(HuntAnimation::None);
    status_ = context.status();
}

} // namespace vorsetta
