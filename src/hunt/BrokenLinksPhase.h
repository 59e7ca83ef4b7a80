#pragma once

#include "hunt/HuntPhase.h"
#include "hunt/LinkSystem.h"

#include <optional>
#include <string_view>
#include <utility>

namespace vorsetta {

// The second phase: the shortcuts of marked directories in the Desktop or Start Menu folder
// (FDesktopDir, FStartMenuDir) whose targets are gone, into lsvLink, sorted by name.
class BrokenLinksPhase : public HuntPhase {
public:
    // A phase that reads this system's mounts and PATH afresh at each hunt.
    BrokenLinksPhase() = default;
    // A phase that uses `system` instead (tests).
    explicit BrokenLinksPhase(LinkSystem system) : system_(std::move(system)) {}

    [[nodiscard]] std::string_view name() const override { return "Broken links"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    void run(HuntContext& context) override;

    // The location test: `dirPath` begins with `desktop` or with `startMenu`. A plain prefix
    // of bytes, so subfolders count (and so does a sibling whose name merely begins the
    // same way); a folder that is not known (empty) matches nothing, where it would
    // otherwise let every folder of every drive through.
    [[nodiscard]] static bool inShortcutFolder(std::string_view dirPath, std::string_view desktop,
                                               std::string_view startMenu);

private:
    std::optional<LinkSystem> system_;
};

} // namespace vorsetta
