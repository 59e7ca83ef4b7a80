#include "scan/ScanThreads.h"

#include "platform/Processors.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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
    const unsigned cores = usableProcessors();
    // One more than the cores: while a worker waits for the lock or for a job, the spare one
    // keeps the cores busy (on two cores /usr took 0.197 s on 3 threads, 0.213 s on 2). A
    // single core walks alone.
    return cores <= 1 ? 1U : std::min(cores + 1, kMaxScanThreads);
}

} // namespace vorsetta
