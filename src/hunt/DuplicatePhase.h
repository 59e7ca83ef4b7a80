#pragma once

#include "hunt/HuntPhase.h"
#include "model/TFileInfo.h"

namespace vorsetta {

// The last hunt phase: groups of files with the same content among the files of marked
// directories, listed group by group on the Duplicates page (the report list or, with
// OldStyleList, the group list with alternating colours), the files and their directories
// annotated (IsDuplicate, DupGroup, Crc, DupCount, DupSize), then the
// directories all of whose files are duplicates (DuplicatedDirs). AllFiles is left sorted
// by directory path, descending, when a group was found, else by size. Stop ends the search
// early; what was found stays.
class DuplicatePhase : public HuntPhase {
public:
    // `workers` threads read and compare files ahead of the phase (0: all on the calling
    // thread); the results are the same either way.
    explicit DuplicatePhase(unsigned workers = defaultWorkers());

    [[nodiscard]] std::string_view name() const override { return "Duplicate files"; }
    [[nodiscard]] bool selected(const PhaseFlags& flags) const override;
    [[nodiscard]] HuntStage stage() const override { return HuntStage::Contents; }
    void run(HuntContext& context) override;

    // One reader per two processors the process may use; none on a single one.
    [[nodiscard]] static unsigned defaultWorkers();

private:
    struct Search;

    void findDuplicates(HuntContext& context, Search& search) const;
    static void addToList(HuntContext& context, Search& search, TFileInfo& file);

    unsigned workers_;
};

} // namespace vorsetta
