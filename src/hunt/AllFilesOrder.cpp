#include "hunt/AllFilesOrder.h"

#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace vorsetta {

namespace {

// The tie-break shared by every order: directory path, then name, as bytes. No two records
// of one model have both equal.
bool placeBefore(const TFileInfo* a, const TFileInfo* b) {
    if (a->Dir != b->Dir) {
        const int byPath = a->Dir->Path.compare(b->Dir->Path);
        if (byPath != 0)
            return byPath < 0;
    }
    return a->Name.view() < b->Name.view();
}

} // namespace

void sortByName(std::vector<TFileInfo*>& files) {
    std::sort(files.begin(), files.end(), [](const TFileInfo* a, const TFileInfo* b) {
        const int folded = compareIgnoringCase(a->Name.view(), b->Name.view());
        if (folded != 0)
            return folded < 0;
        return placeBefore(a, b);
    });
}

void sortByAccessAge(std::vector<TFileInfo*>& files) {
    std::sort(files.begin(), files.end(), [](const TFileInfo* a, const TFileInfo* b) {
        if (a->LastAccess != b->LastAccess)
            return a->LastAccess < b->LastAccess;
        return placeBefore(a, b);
    });
}

void sortBySize(std::vector<TFileInfo*>& files) {
    std::sort(files.begin(), files.end(), [](const TFileInfo* a, const TFileInfo* b) {
        if (a->Size != b->Size)
            return a->Size > b->Size;
        if (a->Created != b->Created)
            return a->Created > b->Created;
        return placeBefore(a, b);
    });
}

void sortByDirectory(std::vector<TFileInfo*>& files) {
    std::sort(files.begin(), files.end(), [](const TFileInfo* a, const TFileInfo* b) {
        if (a->Dir != b->Dir) {
            const int folded = compareIgnoringCase(a->Dir->Path, b->Dir->Path);
            if (folded != 0)
                return folded > 0;
            const int exact = a->Dir->Path.compare(b->Dir->Path);
            if (exact != 0)
                return exact > 0;
        }
        return a->Name.view() < b->Name.view();
    });
}

} // namespace vorsetta
