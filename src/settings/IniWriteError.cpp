/*
 * Builds the text of the exception that a failed INI save throws, leaving out the section part
 * when no section had changed.
 */
#include "settings/IniWriteError.h"

namespace vorsetta {

namespace {

std::string describe(const std::string& path, const std::vector<std::string>& sections,
                     const std::string& reason) {
    if (sections.empty())
        return "Cannot write " + path + ": " + reason;
    std::string text = sections.size() == 1 ? "Cannot write section " : "Cannot write sections ";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += "[" + sections[i] + "]";
    }
    return text + " of " + path + ": " + reason;
}

} // namespace

// The base class is initialised before the members, so describe() still reads path and sections
// whole before they are moved from.
IniWriteError::IniWriteError(std::string path, std::vector<std::string> sections,
                             const std::string& reason)
    : std::runtime_error(describe(path, sections, reason)), path_(std::move(path)),
      sections_(std::move(sections)) {}

} // namespace vorsetta
