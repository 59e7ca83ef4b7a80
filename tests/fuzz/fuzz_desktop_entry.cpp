// Feeds arbitrary text to the desktop-entry parser and the rules that turn its values into
// paths (URL decoding, Exec unquoting). Any crash, hang or read outside the buffer is a fault.
#include "platform/DesktopEntryReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using vorsetta::DesktopEntryReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entry = DesktopEntryReader::parse(text);
    // The value rules also see the raw input, so they are fuzzed even without a group.
    for (const std::string_view value :
         {text, entry && entry->URL ? std::string_view(*entry->URL) : std::string_view(),
          entry && entry->Exec ? std::string_view(*entry->Exec) : std::string_view()}) {
        const auto path = DesktopEntryReader::localPathOfUrl(value);
        if (path && !path->empty() &&
            (path->front() != '/' || path->find('\0') != std::string::npos))
            std::abort(); // a decoded URL is empty or an absolute path without NUL
        const auto program = DesktopEntryReader::programOfExec(value);
        if (program && program->size() > value.size())
            std::abort(); // unquoting never adds characters
    }
    return 0;
}
