#include "platform/BesidePumping.h"

#include <chrono>
#include <future>
#include <system_error>

namespace vorsetta {

void runBesidePumping(const std::function<void()>& work, const std::function<void()>& pump) {
    if (!pump) {
        work();
        return;
    }
    std::future<void> done;
    try {
        done = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        work(); // no thread to be had: the window waits, the work is still done
        return;
    }
    // The first turn comes at once: what ran before the step may have kept the window waiting.
    pump();
    constexpr std::chrono::milliseconds kPumpInterval{5};
    while (done.wait_for(kPumpInterval) != std::future_status::ready)
        pump();
    done.get();
}

} // namespace vorsetta
