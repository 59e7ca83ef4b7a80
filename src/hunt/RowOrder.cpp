#include "hunt/RowOrder.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "workspace/FileRowSort.h"

#include <string>

namespace vorsetta {

void sortRowsByName(ReportList& list) {
    // Rows of one name follow their folders' paths, so that the order does not hang on the
    // order in which the scan or an earlier phase left AllFiles.
    list.sort([](const ReportList::Row& a, const ReportList::Row& b) {
        return a.File->Dir->Path < b.File->Dir->Path;
    });
    // These lists show plain names, so the caption sort ascending is the name sort.
    sortFileRows(list, 0, 1,
                 [](const ReportList::Row& row) { return std::string(row.File->Name.view()); });
}

} // namespace vorsetta
