#pragma once

#include "hunt/HuntPhase.h"

namespace vorsetta {

// Lists the files of marked directories that have gone longest without being read, oldest
// first: as many as 5 % of all scanned files (FFileCount, marked or not) plus one.
class OldestPhase : public HuntPhase {
public:
    [[nodiscard]] std::string_view name() const override { return "Oldest access"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    void run(HuntContext& context) override;
};

} // namespace vorsetta
