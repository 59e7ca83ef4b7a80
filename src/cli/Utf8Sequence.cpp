/*
 * Turns raw bytes into text that a terminal can show, walking the line one UTF-8 sequence at a
 * time.
 */
#include "cli/Utf8Sequence.h"

namespace vorsetta {

std::string printable(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    while (!line.empty()) {
        const std::size_t length = utf8SequenceLength(line);
        const auto lead = static_cast<unsigned char>(line[0]);
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(line[1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
            shown += '?';
            // A length of 0 still uses up one byte, or the loop would never end.
            line.remove_prefix(length == 0 ? 1 : length);
        } else {
            shown.append(line.substr(0, length));
            line.remove_prefix(length);
        }
    }
    return shown;
}

} // namespace vorsetta
