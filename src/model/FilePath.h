#pragma once

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"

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

// The full path of a file record: its directory's Path and its Name.
[[nodiscard]] inline std::string filePath(const TFileInfo& file) {
    return joinPath(file.Dir->Path, file.Name.view());
}

} // namespace vorsetta
