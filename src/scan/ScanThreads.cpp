#include "scan/ScanThreads.h"

#include "platform/RegularFile.h"

#include <algorithm>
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
    return std::clamp(std::thread::hardware_concurrency(), 1U, kMaxScanThreads);
}

} // namespace vorsetta
