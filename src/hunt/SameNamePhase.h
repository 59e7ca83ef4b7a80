#pragma once

#include "hunt/HuntPhase.h"

namespace vorsetta {

// Lists every group of two or more files of marked directories whose names are equal when
// a to z count as A to Z, whatever their sizes and contents: in lstSameName (with the group
// colours) when OldStyleList is set, else in lsvSameName.
class SameNamePhase : public HuntPhase {
public:
    [[nodiscard]] std::string_view name() const override { return "Same-name files"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    void run(HuntContext& context) override;
};

} // namespace vorsetta
