#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorsetta {

// An option a command takes: its long name, its one-letter form (0 for none) and whether it
// takes a value ("--save DIR", "--save=DIR").
struct OptionSpec {
    const char* Name;
    char Short;
    bool TakesValue;
};

// A command line taken apart by getopt_long: the options in the order given, each with its
// value (empty for an option without one), and the operands.
struct CommandLine {
    std::vector<std::pair<std::string, std::string>> Options;
    std::vector<std::string> Operands;

    [[nodiscard]] bool has(std::string_view name) const;
};

// Parses `arguments` (the command's own, without the program's name) against `specs` and
// -h/--help and -V/--version, which every command takes. Options and operands may come in
// any order and "--" ends the options; with `stopAtOperand` the first operand ends them
// (for the command name of the top level). Throws CliError with the message for an unknown
// option, a missing value or a value given to an option that takes none.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const OptionSpec> specs, bool stopAtOperand = false);

// The items of a comma list, each without the blanks around it ("dupes, oldest").
[[nodiscard]] std::vector<std::string> listItems(std::string_view list);

} // namespace vorsetta
