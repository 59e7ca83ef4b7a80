/*
 * Picks each temporary folder from the environment or a fixed fallback, then brings it to one
 * spelling that ends in a slash.
 */
#include "platform/TemporaryFolders.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace vorsetta {

namespace {

std::string folderFrom(std::initializer_list<const char*> variables, const char* fallback) {
    std::string path = fallback;
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            path = value;
            break;
        }
    }
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (!error)
        path = resolved.string();
    // All trailing slashes go before one is added, so the root becomes empty and then "/", and an
    // unresolved "/scratch//" becomes "/scratch/".
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + "/";
}

} // namespace

TemporaryFolders TemporaryFolders::read() {
    return {folderFrom({"TMP", "TMPDIR"}, "/tmp"), folderFrom({"TEMP"}, "/var/tmp")};
}

} // namespace vorsetta
