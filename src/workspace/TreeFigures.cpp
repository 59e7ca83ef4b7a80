/*
 * Reads the figure a tree column sorts by from a directory node, and turns byte counts and
 * fractions into text in the user's locale. The functions keep no state.
 */
#include "workspace/TreeFigures.h"

#include "model/TDirInfo.h"
#include "platform/NumberMask.h"

#include <array>

namespace vorsetta {

std::uint64_t treeFigure(const TDirInfo& node, TreeColumn column) {
    switch (column) {
    case TreeColumn::Size:
    case TreeColumn::Share:
        return node.Size;
    case TreeColumn::Files:
        // A negative count would become a huge number when cast to unsigned, so it reads as 0.
        return node.FileCount > 0 ? static_cast<std::uint64_t>(node.FileCount) : 0;
    case TreeColumn::Slack:
        return node.Waste[0];
    case TreeColumn::Name:
        break;
    }
    return static_cast<std::uint64_t>(node.Row);
}

std::string humanSizeText(std::uint64_t bytes, const UserLocale& locale) {
    static constexpr std::array kUnits{" KB", " MB", " GB", " TB"};
    if (bytes < 1024)
        return locale.grouped(bytes) + " B";
    double value = static_cast<double>(bytes) / 1024;
    // The last unit has no successor, so the loop stops there: 2^51 bytes read "2,048.0 TB".
    std::size_t unit = 0;
    // 1023.96 KB would round to "1,024.0 KB": it reads "1.0 MB" instead.
    while (unit + 1 < kUnits.size() && value >= 1023.95) {
        value /= 1024;
        ++unit;
    }
    return formatWithMask(value, "#,##0.0", locale) + kUnits[unit];
}

double shareOf(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

std::string shareText(double fraction, const UserLocale& locale) {
    return formatWithMask(fraction * 100, "0.0", locale) + " %";
}

} // namespace vorsetta
