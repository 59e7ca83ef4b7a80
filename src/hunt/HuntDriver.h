#pragma once

#include "hunt/HuntContext.h"
#include "hunt/HuntPhase.h"

#include <memory>
#include <string>
#include <vector>

namespace vorsetta {

class Workspace;

// Runs a hunt: the selected phases in their fixed order over the workspace's model, with
// the start and end times, the Stop flag and the elapsed-time text. The window locks itself
// before run() and unlocks after it; everything between is here.
class HuntDriver {
public:
    // The final status line of a phase that ran.
    struct PhaseReport {
        std::string Name;
        std::string Status;
    };

    // A driver with the standard phases in their fixed order.
    HuntDriver();
    // A driver with the given phases, run in this order within each stage.
    explicit HuntDriver(std::vector<std::unique_ptr<HuntPhase>> phases);

    // The standard phases: temporary and zero-size files, broken links, same-name files,
    // oldest access, greatest files, duplicates.
    [[nodiscard]] static std::vector<std::unique_ptr<HuntPhase>> standardPhases();

    // Runs one whole hunt with the workspace's phase flags; `pump` is called once per file
    // a phase visits (and where a phase pumps before a long step). Sets StartTime, clears
    // StopRequested, and at the end sets EndTime and status panel 2 to the elapsed time.
    // An error of a phase propagates; the phases after it do not run.
    void run(Workspace& workspace, HuntContext::Pump pump);

    // The status of the last (or running) hunt.
    [[nodiscard]] const HuntStatus& status() const { return status_; }
    // The phases that ran in the last hunt, in order, with their final status line.
    [[nodiscard]] const std::vector<PhaseReport>& reports() const { return reports_; }

private:
    void runStage(HuntStage stage, HuntContext& context);

    std::vector<std::unique_ptr<HuntPhase>> phases_;
    HuntStatus status_;
    std::vector<PhaseReport> reports_;
};

} // namespace vorsetta
