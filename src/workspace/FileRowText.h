#pragma once

#include "platform/FileTime.h"
#include "platform/UserLocale.h"
#include "workspace/ArchiveCaptions.h"
#include "workspace/ReportList.h"

#include <cstdint>
#include <string>

namespace vorsetta {

// The texts of a file row, as every report list shows them and as its saved and printed
// copies repeat them.

// Column 0: in the archive folder (when `archive` is given) the path the file was archived
// from; else, for a row of a duplicate group, the group number in five digits and two
// blanks before the name ("00012  name"); else the name.
[[nodiscard]] std::string rowCaption(const ReportList::Row& row, const ArchiveCaptions* archive);

// Column 1: the size in whole kilobytes, at least 1, rounded from half a kilobyte up,
// grouped, with " KB" after it: 0 to 1536 bytes read "1 KB", 1537 bytes "2 KB".
[[nodiscard]] std::string sizeText(std::uint64_t size, const UserLocale& locale);

// Columns 2 and 3: " " + short date + " " + short time in local time; empty for no date.
[[nodiscard]] std::string dateTimeCell(FileTime time, const UserLocale& locale);
// Column 4: " " + short date; empty for no date.
[[nodiscard]] std::string dateCell(FileTime time, const UserLocale& locale);

// `bytes` / 1048576 with thousands grouped and one decimal ("#,###,##0.0"): 1572864 bytes
// read "1.5" with a point as the decimal separator.
[[nodiscard]] std::string megabytesText(std::uint64_t bytes, const UserLocale& locale);

} // namespace vorsetta
