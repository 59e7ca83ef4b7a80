#pragma once

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "platform/PathText.h"

#include <string>

namespace vorsetta {

// The full path of a file record: its directory's Path and its Name.
[[nodiscard]] inline std::string filePath(const TFileInfo& file) {
    return joinPath(file.Dir->Path(), file.Name.view());
}

} // namespace vorsetta
