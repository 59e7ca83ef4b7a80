#include "cli/CliRoots.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/ProgressLine.h"
#include "cli/Utf8Sequence.h"
#include "platform/DriveList.h"
#include "platform/MountTable.h"
#include "platform/RealFolder.h"
#include "scan/DriveScanner.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

// The roots a command scans: each ROOT given, made absolute and free of symbolic links, or
// without any, the drives that start ticked. Throws CliError ("vorsetta-cli: ROOT: not a
// folder", or the system's reason: "No such file or directory", "Permission denied") for a
// ROOT that is not a folder that can be listed.
std::vector<ScanRequest> rootsFromArguments(const std::vector<std::string>& roots,
                                            const MountTable& mounts) {
    std::vector<ScanRequest> requests;
    if (roots.empty()) {
        for (const DriveInfo& drive : listDrives(mounts))
            if (startsTicked(drive))
                requests.push_back({drive.Path, true});
        return requests;
    }
    for (const std::string& root : roots) {
        struct stat st {};
        if (::stat(root.c_str(), &st) != 0)
            throw CliError("vorsetta-cli: " + root + ": " + std::strerror(errno));
        std::optional<std::string> real = realFolder(root);
        if (!real)
            throw CliError("vorsetta-cli: " + root + ": not a folder");
        // A folder that cannot be listed would come out as an empty drive.
        if (const int error = rootListingError(*real); error != 0)
            throw CliError("vorsetta-cli: " + root + ": " + std::strerror(error));
        requests.push_back({std::move(*real), true});
    }
    return requests;
}

// One line per folder that could not be read whole, as du tells them, then their count.
void reportReadErrors(SpaceModel& model) {
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    int count = 0;
    model.forEachNode([&](const TDirInfo& dir) {
        if (dir.ReadError == 0)
            return;
        ++count;
        std::cerr << "vorsetta-cli: cannot read " << (terminal ? printable(dir.Path()) : dir.Path())
                  << ": " << std::strerror(dir.ReadError) << '\n';
    });
    if (count > 0)
        std::cerr << "vorsetta-cli: " << count << (count == 1 ? " folder" : " folders")
                  << " could not be read; what they hold is not in the totals\n";
}

} // namespace

unsigned threadsOption(const CommandLine& line) {
    unsigned threads = 0;
    for (const auto& [option, value] : line.Options) {
        if (option != "threads")
            continue;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), threads);
        if (error != std::errc() || end != value.data() + value.size() || threads < 1 ||
            threads > 1024)
            throw CliError("vorsetta-cli: --threads takes a number from 1 to 1024, not \"" + value +
                           "\"");
    }
    return threads;
}

CliScan scanArguments(const std::vector<std::string>& roots, SpaceModel& model,
                      ProgressLine& progress, unsigned threads) {
    const MountTable mounts = readMountTable();
    const std::vector<ScanRequest> requests = rootsFromArguments(roots, mounts);
    DriveScanner scanner(model, mounts, progress.pump());
    scanner.setThreads(threads);
    const ScanOutcome outcome = scanner.scanDrives(requests);
    progress.clear();
    if (outcome == ScanOutcome::NoDriveMarked)
        throw CliError("vorsetta-cli: no fixed drive found; name a folder to scan");
    if (outcome == ScanOutcome::RootsOverlap)
        throw CliError("vorsetta-cli: " + scanner.message());
    // A ticked drive of the system's that cannot be listed.
    if (!scanner.unreadableRoots().empty())
        throw CliError("vorsetta-cli: " + scanner.unreadableRoots().front());
    reportReadErrors(model);
    return {scanner.FFileCount, scanner.StartTime, scanner.EndTime};
}

} // namespace vorsetta
