#pragma once

#include <string>

namespace vorsetta {

// The folders whose files count as temporary: TMP is $TMP, else $TMPDIR, else /tmp; TEMP is
// $TEMP, else /var/tmp (empty variables count as unset). Each is resolved to the folder a
// scan reports (symbolic links and "." or ".." undone) when it exists, and always ends in
// exactly one "/", so that a folder's path with "/" appended starts with it exactly when the
// folder is this one or lies below it.
struct TemporaryFolders {
    std::string Tmp;
    std::string Temp;

    [[nodiscard]] static TemporaryFolders read();
};

} // namespace vorsetta
