#include "platform/TextCollation.h"

#include <cstring>

namespace vorsetta {

int compareText(const std::string& a, const std::string& b) {
    // File names hold no NUL byte, so the C strings are the whole texts.
    const int order = std::strcoll(a.c_str(), b.c_str());
    if (order != 0)
        return order;
    return a.compare(b);
}

} // namespace vorsetta
