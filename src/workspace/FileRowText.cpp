/*
 * Turns the values of a file row into cell texts, using integer arithmetic for sizes and the
 * user's locale for separators and dates; the functions keep no state.
 */
#include "workspace/FileRowText.h"

#include "model/TFileInfo.h"

#include <algorithm>
#include <cstdio>

namespace vorsetta {

std::string rowCaption(const ReportList::Row& row, const ArchiveCaptions* archive) {
    const std::string_view name = row.File->Name.view();
    if (archive != nullptr)
        return archive->captionOf(name);
    if (row.GroupNumber != 0) {
        char number[16];
        // The buffer has room for any 32-bit number with its sign, the two blanks and the
        // terminator.
        std::snprintf(number, sizeof number, "%5.5d  ", row.GroupNumber);
        return number + std::string(name);
    }
    return std::string(name);
}

std::string sizeText(std::uint64_t size, const UserLocale& locale) {
    // Raising the size to 1024 first makes an empty file read 1: (1024 + 511) / 1024. For 1537
    // bytes the sum is 2048, which gives 2.
    const std::uint64_t kilobytes = (std::max<std::uint64_t>(size, 1024) + 511) / 1024;
    return locale.grouped(kilobytes) + " KB";
}

std::string dateTimeCell(FileTime time, const UserLocale& locale) {
    std::string text = locale.dateTimeText(time);
    return text.empty() ? text : " " + text;
}

std::string dateCell(FileTime time, const UserLocale& locale) {
    std::string text = locale.dateText(time);
    return text.empty() ? text : " " + text;
}

std::string megabytesText(std::uint64_t bytes, const UserLocale& locale) {
    // Tenths of a megabyte, rounded half up as the mask rounds; split so that no byte count
    // overflows on the way.
    constexpr std::uint64_t kMegabyte = 1048576;
    // For 1572864 bytes this is 1 * 10 + (5242880 + 524288) / 1048576 = 15, shown as 1 and 5.
    const std::uint64_t tenths =
        bytes / kMegabyte * 10 + (bytes % kMegabyte * 10 + kMegabyte / 2) / kMegabyte;
    return locale.grouped(tenths / 10) + locale.DecimalSeparator + std::to_string(tenths % 10);
}

} // namespace vorsetta
