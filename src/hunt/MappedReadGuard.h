#pragma once

namespace vorsetta {

// Reading a file through a memory mapping faults with SIGBUS when another process shortens
// the file meanwhile (a log rotated by truncation, say). run() executes `read` so that such a
// fault ends the read early instead of killing the program. Faults elsewhere, or on threads
// outside run(), reach whatever handler was installed before.
class MappedReadGuard {
public:
    // Calls read(context). Returns true when it ran to its end, false when a SIGBUS cut it
    // short. `read` must not create objects with destructors: an interrupted read is left by
    // a jump, so they would never run.
    [[nodiscard]] static bool run(void (*read)(void*), void* context);
};

} // namespace vorsetta
