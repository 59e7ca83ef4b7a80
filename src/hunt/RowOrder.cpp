#include "hunt/RowOrder.h"

#include "model/TFileInfo.h"
#include "platform/TextCollation.h"
#include "workspace/ReportList.h"

#include <string>

namespace vorsetta {

void sortRowsByName(ReportList& list) {
    list.sort([](const ReportList::Row& a, const ReportList::Row& b) {
        return textBefore(std::string(a.File->Name.view()), std::string(b.File->Name.view()));
    });
}

} // namespace vorsetta
