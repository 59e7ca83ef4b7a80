// The floor a scan is measured against: the scan's own pool of threads opening and listing
// every folder (getdents64 and statx) in the order the scan takes them, with nothing kept.
// Prints the entries it met.   Usage: bare_walk DIR [THREADS]
#include "scan/FolderOpen.h"
#include "scan/ListingPool.h"
#include "scan/ScanThreads.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Depth first, as the scan: each folder's subfolders in listing order.
std::size_t walk(vorsetta::ListingPool& pool, vorsetta::FolderJob& folder) {
    std::size_t entries = folder.Listing.size();
    for (const auto& child : folder.Children) {
        pool.wait(*child, {});
        entries += walk(pool, *child);
        pool.release(*child);
    }
    return entries;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_walk DIR [THREADS]\n");
        return 2;
    }
    const std::string root = argv[1];
    const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                      : vorsetta::defaultScanThreads(root);
    const int fd = vorsetta::openFolderAt(AT_FDCWD, root.c_str(), vorsetta::kDirOpenFlags);
    if (fd < 0) {
        std::perror(root.c_str());
        return 1;
    }
    const std::unordered_set<std::string> noMounts;
    vorsetta::ListingPool pool(threads, noMounts);
    auto job = pool.start(root, fd);
    pool.wait(*job, {});
    const std::size_t entries = walk(pool, *job);
    pool.release(*job);
    std::printf("%zu entries\n", entries);
    return 0;
}
