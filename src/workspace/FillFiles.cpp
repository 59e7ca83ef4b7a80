/*
 * Rebuilds a report list from a directory's files, passing on the model's own file pointers.
 */
#include "workspace/FillFiles.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "workspace/ArchiveCaptions.h"

namespace vorsetta {

void fillFileList(ReportList& list, const TDirInfo& dir) {
    list.clear();
    list.reserve(dir.Files.size() + 1);
    for (TFileInfo* file : dir.Files) {
        // Outside the archive folder a file with this name is listed normally.
        if (dir.IsArchive && file->Name.view() == ArchiveCaptions::kIndexName)
            continue;
        list.add(file);
    }
}

} // namespace vorsetta
