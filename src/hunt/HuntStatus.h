#pragma once

#include <array>
#include <string>

namespace vorsetta {

// The animation shown in place of the pages while a hunt runs.
enum class HuntAnimation {
    None,
    FindFolder, // the file phases
    FindFile,   // from the duplicate phase on
};

// What the window shows of a running hunt: the three status panels (0 a count or size,
// 1 the step, 2 a detail), the progress bar (0..100) and the animation. The hunt writes it;
// the pump callback hands it to whoever shows it.
struct HuntStatus {
    std::array<std::string, 3> Panels;
    int Progress = 0;
    HuntAnimation Animation = HuntAnimation::None;
};

} // namespace vorsetta
