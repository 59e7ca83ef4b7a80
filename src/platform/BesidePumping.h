#pragma once

#include <functional>

namespace vorsetta {

// Runs `work` on a thread of its own and calls `pump` at once and then every few
// milliseconds until it is done, so that a long step that cannot pump from inside (a sort, a list
// built in one piece) leaves the window alive. Runs `work` right here when there is no pump or no
// thread to be had. `work` must touch nothing that the pump's handlers read or write. What `work`
// throws is thrown here.
void runBesidePumping(const std::function<void()>& work, const std::function<void()>& pump);

} // namespace vorsetta
