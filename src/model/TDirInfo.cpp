#include "model/TDirInfo.h"

#include <cstring>

namespace vorsetta {

namespace {

// `top`, then the names of the folders from below `ancestor` down to `dir`, then `last` when
// not empty, each after a "/"; when `relative`, the first name has no "/" before it (the
// path relative to `ancestor`, `top` empty). Made in one allocation.
std::string namesDown(const TDirInfo& dir, const TDirInfo& ancestor, std::string_view top,
                      std::string_view last, bool relative) {
    std::size_t length = top.size() + (last.empty() ? 0 : 1 + last.size());
    for (const TDirInfo* node = &dir; node != &ancestor; node = node->Parent)
        length += 1 + node->Name.size();
    const std::size_t lead = relative && length > 0 ? 1 : 0; // the "/" left out
    std::string path(length - lead, '/');
    // Filled from its end; `end` counts in the path with its leading "/".
    std::size_t end = length;
    const auto put = [&](std::string_view name) {
        end -= name.size();
        std::memcpy(path.data() + end - lead, name.data(), name.size());
        --end; // the "/" before the name, there already
    };
    if (!last.empty())
        put(last);
    for (const TDirInfo* node = &dir; node != &ancestor; node = node->Parent)
        put(node->Name.view());
    if (!top.empty())
        std::memcpy(path.data(), top.data(), top.size());
    return path;
}

} // namespace

std::string TDirInfo::Path() const {
    const TDirInfo* root = this;
    while (root->Parent != nullptr)
        root = root->Parent;
    // Below "/" the first name follows its slash; any other root gets one of its own.
    std::string_view top = root->Name.view();
    if (root != this && !top.empty() && top.back() == '/')
        top.remove_suffix(1);
    return namesDown(*this, *root, top, {}, false);
}

std::string TDirInfo::PathBelow(const TDirInfo& ancestor, std::string_view last) const {
    return namesDown(*this, ancestor, {}, last, true);
}

} // namespace vorsetta
