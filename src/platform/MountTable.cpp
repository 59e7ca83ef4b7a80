/*
 * Turns the text of a mountinfo file into a table of mounts and finds the mount a path belongs to.
 * readMountTable loads the file and passes it to parseMountInfo, which splits each line at blanks
 * and only then undoes the escapes, so an escaped blank cannot break a field in two. The entries
 * keep the order of the file, and mountHolding relies on it to let a later mount win over an
 * earlier one at the same place.
 */
#include "platform/MountTable.h"

#include "platform/PathText.h"

#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

namespace vorsetta {

namespace {

// Undoes the octal escapes the kernel writes for blanks, tabs, newlines and backslashes.
std::string unescape(std::string_view field) {
    const auto octal = [](char ch) { return ch >= '0' && ch <= '7'; };
    std::string out;
    out.reserve(field.size());
    std::size_t i = 0;
    while (i < field.size()) {
        // Needs a backslash and three octal digits; anything else is copied as it stands. \040
        // gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && field.size() - i >= 4 && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0')));
            i += 4;
        } else {
            out.push_back(field[i++]);
        }
    }
    return out;
}

// The fields are views into line, valid only as long as its text. A run of blanks counts as one
// separator, so no field is empty.
std::vector<std::string_view> splitBlanks(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size())
            break;
        const std::size_t end = line.find(' ', pos);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        fields.push_back(line.substr(pos, stop - pos));
        pos = stop;
    }
    return fields;
}

bool optionListHas(std::string_view list, std::string_view option) {
    std::size_t pos = 0;
    while (pos <= list.size()) {
        const std::size_t comma = list.find(',', pos);
        const std::string_view item = list.substr(
            pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        // For a longer item the character after the name must be =, so compress matches
        // compress=zstd but not compress-force.
        if (item == option ||
            (item.size() > option.size() && item.substr(0, option.size()) == option &&
             item[option.size()] == '='))
            return true;
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    return false;
}

bool parseDevice(std::string_view text, std::uint64_t& device) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    unsigned major = 0;
    unsigned minor = 0;
    for (char ch : text.substr(0, colon)) {
        if (ch < '0' || ch > '9')
            return false;
        major = major * 10 + static_cast<unsigned>(ch - '0');
    }
    for (char ch : text.substr(colon + 1)) {
        if (ch < '0' || ch > '9')
            return false;
        minor = minor * 10 + static_cast<unsigned>(ch - '0');
    }
    device = makedev(major, minor);
    return true;
}

} // namespace

bool MountEntry::hasOption(std::string_view option) const {
    return optionListHas(MountOptions, option) || optionListHas(SuperOptions, option);
}

MountTable parseMountInfo(std::string_view text) {
    MountTable table;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;

        // id parent major:minor root mount-point options [optional...] - type source super-options
        const std::vector<std::string_view> fields = splitBlanks(line);
        // Fields 0 to 5 are fixed and the optional ones start at 6, their number varying, so the -
        // that ends them has to be searched for.
        std::size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-")
            ++dash;
        // Also true when no - was found or the line is empty, since dash is then at or past the
        // end.
        if (dash + 2 >= fields.size())
            continue;
        MountEntry entry;
        if (!parseDevice(fields[2], entry.Device))
            continue;
        entry.Root = unescape(fields[3]);
        entry.MountPoint = unescape(fields[4]);
        entry.MountOptions = std::string(fields[5]);
        entry.FileSystem = unescape(fields[dash + 1]);
        entry.Source = unescape(fields[dash + 2]);
        if (dash + 3 < fields.size())
            entry.SuperOptions = std::string(fields[dash + 3]);
        table.push_back(std::move(entry));
    }
    return table;
}

MountTable readMountTable(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parseMountInfo(text.str());
}

// The result points into table and is valid only while the table lives unchanged.
const MountEntry* mountHolding(const MountTable& table, std::string_view path) {
    const MountEntry* found = nullptr;
    for (const MountEntry& entry : table) {
        const std::string_view point = entry.MountPoint;
        const bool holds = point == "/" || path == point || liesBelow(path, point);
        // The longest mount point wins: for /home/a, /home (5) beats / (1). With >= a later entry
        // of equal length replaces the earlier, as it was mounted over it.
        if (holds && (found == nullptr || point.size() >= found->MountPoint.size()))
            found = &entry;
    }
    return found;
}

} // namespace vorsetta
