#include "scan/ScanThreads.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <sched.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace vorsetta {

bool onRotationalDisk(const std::string& root) {
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0 || major(st.st_dev) == 0)
        return false; // no block device behind it (tmpfs, overlay, a network file system)
    const std::string device = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                               std::to_string(minor(st.st_dev));
    // A partition has no queue of its own: its whole disk, one folder up, has.
    for (const std::string& queue :
         {device + "/queue/rotational", device + "/../queue/rotational"}) {
        if (const std::optional<std::string> text = readRegularFile(queue, 16))
            return !text->empty() && text->front() == '1';
    }
    return false;
}

unsigned defaultScanThreads(const std::string& root) {
    if (onRotationalDisk(root))
        return 1;
    // The cores this process may run on (taskset), not all the machine has.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                          ? CPU_COUNT(&cpus)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // One more than the cores: while a worker waits for the lock or for a job, the spare one
    // keeps the cores busy (on two cores /usr took 0.197 s on 3 threads, 0.213 s on 2). A
    // single core walks alone.
    return cores <= 1 ? 1U : std::min(static_cast<unsigned>(cores) + 1, kMaxScanThreads);
}

} // namespace vorsetta
