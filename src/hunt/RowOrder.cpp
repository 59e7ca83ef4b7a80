#include "hunt/RowOrder.h"

#include "hunt/AllFilesOrder.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "workspace/FileRowSort.h"

#include <string>
#include <utility>

namespace vorsetta {

void sortRowsByName(ReportList& list, const FolderRanks& folders) {
    // These lists show plain names, so the caption sort ascending is the name sort. Rows of
    // one name follow their folders' paths (as bytes), so that the order does not hang on the
    // order in which the scan or an earlier phase left AllFiles.
    std::vector<std::uint32_t> names = textRanks(
        list, [](const ReportList::Row& row) { return std::string(row.File->Name.view()); });
    std::vector<std::uint64_t> keys;
    keys.reserve(names.size());
    for (const ReportList::Row& row : list)
        keys.push_back(std::uint64_t{names[keys.size()]} << 32 | folders.byPath(row.File->Dir));
    names = {};
    sortRowsByKeys(list, std::move(keys));
}

} // namespace vorsetta
