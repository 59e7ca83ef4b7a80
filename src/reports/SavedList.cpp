#include "reports/SavedList.h"

#include "model/FilePath.h"
#include "model/TFileInfo.h"
#include "platform/ReplaceFile.h"
#include "platform/TextColumns.h"
#include "platform/UserLocale.h"
#include "workspace/GroupList.h"
#include "workspace/ReportList.h"

#include <system_error>

namespace vorsetta {

namespace {

// "%W.Ws": cut to W characters, then filled with blanks on the left to W.
std::string field(std::string_view text, std::size_t width) {
    return filledLeft(std::string(firstCharacters(text, width)), width);
}

// The header up to its last column title, "File Name".
std::string headerColumns() {
    return field("Size", 9) + "  " + field("Creation", 8) + "  " + field("Update", 8) + "  " +
           field("Access", 8);
}

// A report-list line without its line break (a file name may end with blanks of its own).
std::string unfinished(std::string line) {
    line.resize(line.size() - 2);
    return line;
}

template <typename Each> void eachFile(const ReportList& list, Each each) {
    for (const ReportList::Row& row : list)
        each(*row.File);
}

// A line whose file has left the model is not written.
template <typename Each> void eachFile(const GroupList& list, Each each) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const TFileInfo* file = list[i].State.Data)
            each(*file);
    }
}

std::string finish(std::string line, SavedList::Style style) {
    if (style == SavedList::Style::Group)
        line += ' ';
    line += "\r\n";
    return line;
}

} // namespace

std::string SavedList::header(Style style) {
    return finish(headerColumns() + "  File Name", style);
}

std::string SavedList::line(const TFileInfo& file, const UserLocale& locale, Style style) {
    // "%9.9g" pads to 9 but never cuts the number.
    const std::string size = filledLeft(locale.general(static_cast<double>(file.Size), 9), 9);
    return finish(size + "  " + field(locale.dateText(file.Created), 8) + "  " +
                      field(locale.dateText(file.LastWrite), 8) + "  " +
                      field(locale.dateText(file.LastAccess), 8) + "  " + filePath(file),
                  style);
}

std::string SavedList::text(const ReportList& list, const UserLocale& locale) {
    std::string result = header(Style::Report);
    eachFile(list, [&](const TFileInfo& file) { result += line(file, locale, Style::Report); });
    return result;
}

std::string SavedList::text(const GroupList& list, const UserLocale& locale) {
    std::string result = header(Style::Group);
    eachFile(list, [&](const TFileInfo& file) { result += line(file, locale, Style::Group); });
    return result;
}

std::vector<std::string> SavedList::printedLines(const ReportList& list, const UserLocale& locale) {
    std::vector<std::string> lines{headerColumns() + "  File Name"};
    eachFile(list, [&](const TFileInfo& file) {
        lines.push_back(unfinished(line(file, locale, Style::Report)));
    });
    return lines;
}

std::vector<std::string> SavedList::printedLines(const GroupList& list, const UserLocale& locale) {
    std::vector<std::string> lines{headerColumns() + " File Name"};
    eachFile(list, [&](const TFileInfo& file) {
        lines.push_back(unfinished(line(file, locale, Style::Report)));
    });
    return lines;
}

void SavedList::write(const std::string& path, std::string_view text) {
    // A list replaces a regular file only, and never writes through a link of its name: a FIFO
    // there would hold the program until something reads it, a device would take the text for
    // who knows what, and a link would carry the list into a file the user did not name.
    const int error = replaceFile(path, text, 0666);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "Cannot write " + path);
}

} // namespace vorsetta
