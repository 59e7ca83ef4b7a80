#pragma once

#include "model/SpaceModel.h"
#include "model/TScanTotals.h"
#include "platform/DriveInfo.h"
#include "platform/ElapsedText.h"
#include "platform/MountTable.h"
#include "scan/ScanStatus.h"
#include "scan/ScanThreads.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace vorsetta {

class ListingPool;

// A root node of the tree as the Scan command finds it: the drive's (or folder's) path and
// whether the user ticked it.
struct ScanRequest {
    std::string Path;
    bool Marked = false;
};

enum class ScanOutcome {
    Done,
    NoDriveMarked, // nothing happened: "Please check at least one Drive to scan"
    RootsOverlap,  // nothing happened: one ticked root lies inside another (see message())
    Stopped,       // stop() was called: the model holds what was scanned until then
};

// 0 when the folder `root` can be opened for listing, else the errno value that refused it
// (EACCES for a folder the user may not read, ENOENT for one that is gone).
[[nodiscard]] int rootListingError(const std::string& root);

// Builds the space model from the drives and folders the user ticked. Walks directories
// with openat and statx relative to each directory's descriptor, so neither path length nor
// nesting depth is limited; never follows a symbolic link and never leaves the file system
// a root is on (another mount is a drive of its own).
class DriveScanner {
public:
    // `mounts` is the system's mount table (tests pass a made-up one); `pump` is called once
    // per directory and at each change of step.
    DriveScanner(SpaceModel& model, MountTable mounts, ScanPump pump);

    // What the caller does at the steps of the Scan command: `Starting` once the checks have
    // passed (the window locks its commands and lets go of the tree's nodes); `Release`
    // throws the old model away together with everything that points into it (by default
    // the model alone).
    struct Steps {
        std::function<void()> Starting;
        std::function<void()> Release;
    };

    // The Scan command, whole: refuses with NoDriveMarked or RootsOverlap before anything
    // changes; else releases the old model, scans the ticked roots in order, puts
    // placeholders back for the others (roots whose free-space query fails are dropped),
    // sorts every level of the tree by text and returns Done. Sets StartTime, EndTime and
    // FFileCount; the roots that could not be listed are in unreadableRoots().
    ScanOutcome scanDrives(const std::vector<ScanRequest>& drives, const Steps& steps = {});

    // Scans the directory `Path` with its whole subtree into a new node under `Parent` (a new
    // drive root when null) and returns the node; `Totals` receives the subtree's totals.
    TDirInfo* cercaFile(const std::string& Path, TDirInfo* Parent, std::int32_t ClusterSize,
                        TScanTotals& Totals);

    // The ticked roots of the last scanDrives that could not be listed, each as "ROOT: reason"
    // in the system's words; they were left as unscanned placeholders.
    [[nodiscard]] const std::vector<std::string>& unreadableRoots() const {
        return unreadableRoots_;
    }

    // Why scanDrives refused with RootsOverlap.
    [[nodiscard]] const std::string& message() const { return message_; }

    // Checks that no ticked root lies inside another one's walk (same file system, no mount
    // point between them), so no file is counted twice. Returns an empty text when none
    // does, else the message.
    [[nodiscard]] std::string overlapOf(const std::vector<ScanRequest>& drives) const;

    // Threads that list folders: 0 (the default) chooses for each root (defaultScanThreads),
    // 1 walks on the caller's thread alone. The model comes out the same whatever the count.
    void setThreads(unsigned threads) { threads_ = threads; }

    // Ends the scan at once; scanDrives then returns Stopped. Called from the pump.
    void stop();
    [[nodiscard]] bool stopRequested() const { return stopRequested_; }

    // Most folder descriptors the walk of one root held open at once, in the last scan.
    [[nodiscard]] std::size_t peakOpenFolders() const { return peakOpenFolders_; }

    std::int32_t FFileCount = 0;
    WallClock::time_point StartTime{};
    WallClock::time_point EndTime{};

private:
    struct Frame;

    TDirInfo* newNode(const std::string& path, std::string_view name, TDirInfo* parent,
                      std::int32_t clusterSize);
    void walk(ListingPool& pool, std::vector<Frame>& stack);
    void reserveFor(TDirInfo& dir, const struct FolderJob& job);
    [[nodiscard]] unsigned threadsFor(const std::string& root) const;
    void addFileRecord(TDirInfo* dir, std::string_view name, const struct ListedEntry& entry);
    void pumpStatus(std::string_view activity, std::string_view path);
    // A step that cannot pump from inside runs on a thread of its own meanwhile; it must
    // leave alone what the pump's handlers touch (the window is locked during a scan).
    void besidePumping(std::string_view activity, std::string_view path,
                       const std::function<void()>& work);
    [[nodiscard]] bool mountPointBetween(const std::string& outer, const std::string& inner) const;

    SpaceModel& model_;
    MountTable mounts_;
    ScanPump pump_;
    std::unordered_set<std::string> mountPoints_;
    std::string message_;
    std::vector<std::string> unreadableRoots_;
    unsigned threads_ = 0;
    ListingPool* pool_ = nullptr; // while a root is walked
    bool stopRequested_ = false;
    std::size_t peakOpenFolders_ = 0;
    std::uint64_t rootDevice_ = 0;
    // Device and inode of every file of several names met in this scan, so that its bytes
    // go into the totals once, at its first name.
    struct FileIdentity {
        std::uint64_t Device;
        std::uint64_t Inode;
        bool operator==(const FileIdentity&) const = default;
    };
    struct FileIdentityHash {
        std::size_t operator()(const FileIdentity& id) const noexcept {
            return std::hash<std::uint64_t>{}(id.Inode * 0x9E3779B97F4A7C15ULL ^ id.Device);
        }
    };
    std::unordered_set<FileIdentity, FileIdentityHash> linkedFiles_;
    // The path of the folder the walk is in: the folders keep only their names.
    std::string path_;
};

} // namespace vorsetta
