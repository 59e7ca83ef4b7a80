/*
 * Holds what the phases of one hunt share: a reference to the workspace, the status they write and
 * the folder ranks built on demand. A phase ends with finishPhase, which shows its page and
 * settles the panels.
 */
#include "hunt/HuntContext.h"

#include "hunt/AllFilesOrder.h"
#include "platform/BesidePumping.h"
#include "workspace/Workspace.h"

#include <utility>

namespace vorsetta {

HuntContext::HuntContext(Workspace& workspace, Pump pump)
    : workspace_(workspace), pump_(std::move(pump)) {}

// Defined here because the header only declares FolderRanks, and unique_ptr needs the whole type
// to delete it.
HuntContext::~HuntContext() = default;
HuntContext::HuntContext(HuntContext&& other) noexcept = default;

const FolderRanks& HuntContext::folderRanks() {
    if (!folderRanks_)
        folderRanks_ = std::make_unique<FolderRanks>(model().AllFiles);
    return *folderRanks_;
}

SpaceModel& HuntContext::model() const {
    return workspace_.Model;
}

void HuntContext::setProgress(std::uint64_t done, std::uint64_t total) {
    if (total == 0) {
        status_.Progress = done > 0 ? 100 : 0;
        return;
    }
    // Rounds down, so 1 of 3 gives 33 and 100 appears only when done reaches total.
    const std::uint64_t percent = done >= total ? 100 : done * 100 / total;
    status_.Progress = static_cast<int>(percent);
}

void HuntContext::whilePumping(const std::function<void()>& work) const {
    runBesidePumping(work, pump_ ? std::function<void()>([this] { pump(); }) : nullptr);
}

bool HuntContext::stopRequested() const {
    return workspace_.StopRequested.load();
}

void HuntContext::finishPhase(PageTag page) {
    workspace_.showPage(page);
    setStep("Done");
    setDetail({});
}

} // namespace vorsetta
