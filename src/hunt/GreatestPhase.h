#pragma once

#include "hunt/HuntPhase.h"

#include <cstdint>

namespace vorsetta {

// Lists every file of a marked directory of at least 512000 bytes, largest first (equal
// sizes most recently created first).
class GreatestPhase : public HuntPhase {
public:
    static constexpr std::uint64_t kMinimumSize = 512000; // 500 KB

    [[nodiscard]] std::string_view name() const override { return "Greatest files"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    void run(HuntContext& context) override;
};

} // namespace vorsetta
