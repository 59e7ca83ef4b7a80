#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

class GroupList;
class ReportList;
class UserLocale;
struct TFileInfo;

// The text of a saved list: a header line, then one line per file with its size ("%9.9g"),
// its creation, update and access dates (the local short date cut to 8 columns) and its full
// path. Every line ends with CR LF. The group-list form puts one blank before each line end.
class SavedList {
public:
    enum class Style {
        Report, // a report list
        Group,  // an old-style group list
    };

    [[nodiscard]] static std::string header(Style style);
    [[nodiscard]] static std::string line(const TFileInfo& file, const UserLocale& locale,
                                          Style style);

    // Every row in list order, marked or not.
    [[nodiscard]] static std::string text(const ReportList& list, const UserLocale& locale);
    // Every line that still has a file, in list order.
    [[nodiscard]] static std::string text(const GroupList& list, const UserLocale& locale);

    // The lines of the same list printed, without line ends: none ends with a blank, and the
    // group list's header has one blank before "File Name", not two.
    [[nodiscard]] static std::vector<std::string> printedLines(const ReportList& list,
                                                               const UserLocale& locale);
    [[nodiscard]] static std::vector<std::string> printedLines(const GroupList& list,
                                                               const UserLocale& locale);

    // Writes `text` to the file at `path`, replacing one that is there. Throws
    // std::system_error naming the file when it cannot be created or written; what was
    // written so far stays.
    static void write(const std::string& path, std::string_view text);
};

} // namespace vorsetta
