#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vorsetta {

// What a long operation shows while it runs: status panel 0 (a count), panel 1 (the step)
// and panel 2 (a path). The views are only valid during the call.
struct ScanStatus {
    std::int32_t FileCount = 0;
    std::string_view Activity;
    std::string_view Path;
};

// Called once per directory and at each change of step. The window passes its event pump
// here; it must be cheap, since a scan calls it hundreds of thousands of times.
using ScanPump = std::function<void(const ScanStatus&)>;

} // namespace vorsetta
