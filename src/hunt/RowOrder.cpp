#include "hunt/RowOrder.h"

#include "hunt/PathOrder.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "workspace/FileRowSort.h"

#include <string>
#include <vector>

namespace vorsetta {

void sortRowsByName(ReportList& list) {
    // Rows of one name follow their folders' paths, so that the order does not hang on the
    // order in which the scan or an earlier phase left AllFiles.
    std::vector<const TDirInfo*> dirs;
    for (const ReportList::Row& row : list)
        dirs.push_back(row.File->Dir);
    const auto ranks = pathRanks(dirs, PathCase::Exact);
    list.sort([&ranks](const ReportList::Row& a, const ReportList::Row& b) {
        return ranks.at(a.File->Dir) < ranks.at(b.File->Dir);
    });
    // These lists show plain names, so the caption sort ascending is the name sort.
    sortFileRows(list, 0, 1,
                 [](const ReportList::Row& row) { return std::string(row.File->Name.view()); });
}

} // namespace vorsetta
