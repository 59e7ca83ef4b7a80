#include "hunt/RowOrder.h"

#include "model/TFileInfo.h"
#include "platform/TextCollation.h"
#include "workspace/ReportList.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace vorsetta {

void sortRowsByName(ReportList& list) {
    // One collation key per row, made once, rather than two collations per comparison.
    std::vector<std::string> keys;
    keys.reserve(list.size());
    for (const ReportList::Row& row : list)
        keys.push_back(collationKey(std::string(row.File->Name.view())));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    list.reorder(order);
}

} // namespace vorsetta
