/*
 * Builds the captions and unscanned root nodes that stand for drives in the tree; both public
 * placeholder functions share one helper, and a flag separates start-up from a finished scan.
 */
#include "scan/DriveNodes.h"

#include "platform/DiskFreeSpace.h"
#include "platform/DriveList.h"

namespace vorsetta {

namespace {

TDirInfo* addPlaceholder(SpaceModel& model, const DriveInfo& drive, bool atStartup) {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::int32_t cluster = 0;
    // Asked before the record is built, so a failure leaves the model untouched; only the cluster
    // size is kept.
    if (!BKGetDiskFreeSpace(drive.Path, total, free, cluster))
        return nullptr;
    auto record = std::make_unique<TDirInfo>();
    record->ClusterSize = cluster;
    record->Scanned = false;
    record->Marked = atStartup && startsTicked(drive);
    record->CompressedOrRemote = drive.Compressed || (atStartup && drive.isRemote());
    // Reads Marked, so it must come after that is set.
    record->ImageIndex = record->Marked ? kImageDriveMarked : kImageDriveUnmarked;
    record->Text = driveNodeText(drive, atStartup);
    record->Device = drive.Device;
    return model.addNode(nullptr, std::move(record), drive.Path);
}

} // namespace

std::string driveNodeText(const DriveInfo& drive, bool withClosingSlash) {
    std::string text = drive.Path;
    // The root "/" stays "/" rather than becoming "//", while "/mnt/a" becomes "/mnt/a/"; an empty
    // path also gets a slash.
    if (withClosingSlash && (text.empty() || text.back() != '/'))
        text += '/';
    text += ' ';
    text += drive.Label;
    text += " (";
    text += drive.FileSystem;
    text += ')';
    if (drive.Compressed)
        text += " Compressed";
    return text;
}

TDirInfo* addStartupPlaceholder(SpaceModel& model, const DriveInfo& drive) {
    return addPlaceholder(model, drive, true);
}

TDirInfo* addUnscannedPlaceholder(SpaceModel& model, const DriveInfo& drive) {
    return addPlaceholder(model, drive, false);
}

} // namespace vorsetta
