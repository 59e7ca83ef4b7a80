// Feeds arbitrary bytes to the shell-link parser. Any crash, hang or read outside the
// buffer (AddressSanitizer) is a fault; the result itself is only checked for sanity.
#include "platform/ShellLinkReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto link = vorsetta::ShellLinkReader::parse(bytes);
    // Counted strings stop at a NUL, so no path handed to the system can hold one.
    if (link && (link->RelativePath.find('\0') != std::string::npos ||
                 link->LocalPath.find('\0') != std::string::npos ||
                 link->NetworkPath.find('\0') != std::string::npos))
        std::abort();
    return 0;
}
