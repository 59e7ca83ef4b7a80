/*
 * Takes a snapshot of mounts and search path; later changes need a new call.
 */
#include "hunt/LinkSystem.h"

#include <cstdlib>

namespace vorsetta {

LinkSystem LinkSystem::current() {
    LinkSystem system;
    system.Mounts = readMountTable();
    const char* path = std::getenv("PATH");
    system.SearchPath = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    return system;
}

} // namespace vorsetta
