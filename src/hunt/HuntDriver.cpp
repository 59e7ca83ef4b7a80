#include "hunt/HuntDriver.h"

#include "hunt/ElapsedText.h"
#include "workspace/Workspace.h"

namespace vorsetta {

HuntDriver::HuntDriver() : HuntDriver(standardPhases()) {}

HuntDriver::HuntDriver(std::vector<std::unique_ptr<HuntPhase>> phases)
    : phases_(std::move(phases)) {}

std::vector<std::unique_ptr<HuntPhase>> HuntDriver::standardPhases() {
    std::vector<std::unique_ptr<HuntPhase>> phases;
    return phases;
}

void HuntDriver::runStage(HuntStage stage, HuntContext& context) {
    const PhaseFlags& flags = context.workspace().Phases;
    for (const auto& phase : phases_) {
        if (phase->stage() != stage || !phase->selected(flags))
            continue;
        context.setProgress(0);
        phase->run(context);
        reports_.push_back({std::string(phase->name()), context.status().Panels[1]});
        status_ = context.status();
    }
}

void HuntDriver::run(Workspace& workspace, HuntContext::Pump pump) {
    reports_.clear();
    workspace.StartTime = Workspace::Clock::now();
    workspace.StopRequested = false;

    HuntContext context(workspace, std::move(pump));
    context.setAnimation(HuntAnimation::FindFolder);
    context.setProgress(0);
    status_ = context.status();
    runStage(HuntStage::Files, context);
    // The animation changes here on every hunt, whether or not a content phase follows.
    context.setAnimation(HuntAnimation::FindFile);
    runStage(HuntStage::Contents, context);

    workspace.EndTime = Workspace::Clock::now();
    context.setDetail(elapsedText(workspace.EndTime - workspace.StartTime));
    context.setAnimation(HuntAnimation::None);
    status_ = context.status();
}

} // namespace vorsetta
