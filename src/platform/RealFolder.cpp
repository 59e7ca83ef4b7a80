/*
 * Resolves the path with realpath, whose allocated result the unique_ptr frees on every return,
 * then asks stat whether it is a folder.
 */
#include "platform/RealFolder.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace vorsetta {

std::optional<std::string> realFolder(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    struct stat st {};
    if (real == nullptr || ::stat(real.get(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return std::string(real.get());
}

} // namespace vorsetta
