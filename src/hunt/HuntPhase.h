#pragma once

#include <string_view>

namespace vorsetta {

class HuntContext;
struct PhaseFlags;

// When in a hunt a phase runs: the file phases first, then (after the animation changes)
// the phases that read file contents.
enum class HuntStage {
    Files,
    Contents,
};

// One phase of a hunt: one small object with one entry point. It reads the model of the
// context's workspace, fills its own result lists and writes the hunt status. Phases run in
// the order HuntDriver holds them, each only when selected() says so.
class HuntPhase {
public:
    virtual ~HuntPhase() = default;

    // A short name for reports ("Temporary and zero-size files").
    [[nodiscard]] virtual std::string_view name() const = 0;
    // True when the phase runs under these flags.
    [[nodiscard]] virtual bool selected(const PhaseFlags& flags) const = 0;
    [[nodiscard]] virtual HuntStage stage() const { return HuntStage::Files; }
    // Runs the phase. Errors it cannot handle propagate and end the hunt.
    virtual void run(HuntContext& context) = 0;
};

} // namespace vorsetta
