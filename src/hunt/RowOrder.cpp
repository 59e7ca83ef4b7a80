#include "hunt/RowOrder.h"

#include "model/TFileInfo.h"
#include "workspace/FileRowSort.h"

#include <string>

namespace vorsetta {

void sortRowsByName(ReportList& list) {
    // These lists show plain names, so the caption sort ascending is the name sort.
    sortFileRows(list, 0, 1,
                 [](const ReportList::Row& row) { return std::string(row.File->Name.view()); });
}

} // namespace vorsetta
