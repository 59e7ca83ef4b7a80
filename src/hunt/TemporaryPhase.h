#pragma once

#include "hunt/HuntPhase.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

struct OptionFlags;
struct TDirInfo;
struct TFileInfo;

// The first phase: in one pass over AllFiles, the zero-size files of marked directories
// into lsvZeroSize and the temporary-looking ones into lsvTemporary, both then sorted by
// name. Runs when either flag is set, and empties and shows both pages either way.
class TemporaryPhase : public HuntPhase {
public:
    [[nodiscard]] std::string_view name() const override { return "Temporary and zero-size files"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    void run(HuntContext& context) override;

    // The temporary-file test, the first rule that holds deciding: a tilde starting the name
    // or following the last dot (IncludeTilde); the directory inside the TMP or TEMP folder
    // (`inTemporaryFolder`, see below); the extension, from the last dot on and with a to z
    // in upper case, equal to "." and an entry of `extensions`.
    [[nodiscard]] static bool isTemporary(const TFileInfo& file, const OptionFlags& options,
                                          bool inTemporaryFolder,
                                          const std::vector<std::string>& extensions);
    // Whether `dir` lies inside the TMP folder (IncludeTMP) or the TEMP folder (IncludeTEMP),
    // `tmpDir` and `tempDir` ending in "/": asked once per folder, not per file.
    [[nodiscard]] static bool inTemporaryFolder(const TDirInfo& dir, const OptionFlags& options,
                                                std::string_view tmpDir, std::string_view tempDir);
};

} // namespace vorsetta
