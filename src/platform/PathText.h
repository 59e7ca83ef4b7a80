#pragma once

#include <string>
#include <string_view>

namespace vorsetta {

// `dir` and `name` joined with exactly one "/" (a root "/" gives "/name", never "//name").
[[nodiscard]] inline std::string joinPath(std::string_view dir, std::string_view name) {
    std::string path;
    path.reserve(dir.size() + 1 + name.size());
    path = dir;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

// `path` without the "/" characters that end it; a root "/" stays as it is.
[[nodiscard]] inline std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// True when `path` lies below the folder `folder` (both absolute, without a closing "/"):
// "/a/b" lies below "/a" and below "/", while "/ab" and "/a" itself do not lie below "/a".
[[nodiscard]] constexpr bool liesBelow(std::string_view path, std::string_view folder) {
    if (folder == "/")
        return path.size() > 1 && path.front() == '/';
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

} // namespace vorsetta
