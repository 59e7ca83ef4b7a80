#pragma once

#include <stdexcept>
#include <string>

namespace vorsetta {

// Bad input on the command line: the message goes to stderr as it is, and the program
// ends with exit status 2.
class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vorsetta
