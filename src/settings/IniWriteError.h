#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vorsetta {

// An INI file that could not be written. The message names the file, the sections whose
// changes were lost and the system's reason, so the user can tell what to fix.
class IniWriteError : public std::runtime_error {
public:
    IniWriteError(std::string path, std::vector<std::string> sections, const std::string& reason);

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::vector<std::string>& sections() const { return sections_; }

private:
    std::string path_;
    std::vector<std::string> sections_;
};

} // namespace vorsetta
