#pragma once

#include "platform/FileTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

class SpaceModel;
class UserLocale;

// One page of the Hints tab: its explanation (one paragraph per entry) and its table of
// directories (header lines included), built from the model as it is now.
struct HintPage {
    enum Tab : int {
        WastingSpace = 0, // subtrees whose slack is above 500000 bytes and half their size
        Duplicated = 1,   // DuplicatedDirs
        LowUse = 2,       // directories two or more levels down unused for over 30 days
    };
    static constexpr int kTabCount = 3;

    std::vector<std::string> Explanation;
    std::vector<std::string> Table;

    // The caption of a tab, with its blank at each end.
    [[nodiscard]] static std::string_view caption(int tab);

    // Builds page `tab` (0..2). `today` is the current local date as a day number (days
    // since 1601-01-01, see dayNumber); a directory's last access counts by its UTC date.
    [[nodiscard]] static HintPage build(const SpaceModel& model, int tab, const UserLocale& locale,
                                        std::int64_t today);

    // The day number of a FILETIME's UTC date.
    [[nodiscard]] static std::int64_t dayNumber(FileTime time);
    // Today's local date as a day number.
    [[nodiscard]] static std::int64_t localToday();
};

} // namespace vorsetta
