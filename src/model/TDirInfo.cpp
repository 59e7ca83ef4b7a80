#include "model/TDirInfo.h"

#include <cstring>

namespace vorsetta {

std::string TDirInfo::Path() const {
    const TDirInfo* root = this;
    std::size_t length = 0;
    for (; root->Parent != nullptr; root = root->Parent)
        length += 1 + root->Name.size();
    // Below "/" the first name follows its slash; any other root gets one of its own.
    std::string_view top = root->Name.view();
    if (root != this && !top.empty() && top.back() == '/')
        top.remove_suffix(1);
    length += top.size();
    std::string path(length, '/');
    std::size_t end = length;
    for (const TDirInfo* node = this; node != root; node = node->Parent) {
        end -= node->Name.size();
        std::memcpy(path.data() + end, node->Name.view().data(), node->Name.size());
        --end; // the "/" before the name, there already
    }
    std::memcpy(path.data(), top.data(), top.size());
    return path;
}

} // namespace vorsetta
