#include "cli/CliError.h"
#include "cli/HuntCommand.h"
#include "cli/ScanCommand.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* Name;
    int (*Run)(const std::vector<std::string>&);
    const char* const* Usage;
};

// Every command of vorsetta-cli: adding one is one line here.
const Command kCommands[] = {
    {"scan", &vorsetta::runScanCommand, &vorsetta::kScanUsage},
    {"hunt", &vorsetta::runHuntCommand, &vorsetta::kHuntUsage},
};

void printHelp() {
    std::cout << "vorsetta-cli: shows where disk space goes, from a terminal.\n\nCommands:\n";
    for (const Command& command : kCommands)
        std::cout << *command.Usage << '\n';
    std::cout << "Exit status: 0 done, 2 bad input (the message says what).\n";
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" ||
        arguments[0] == "help") {
        printHelp();
        return arguments.empty() ? 2 : 0;
    }
    for (const Command& command : kCommands) {
        if (arguments[0] != command.Name)
            continue;
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        for (const std::string& argument : rest) {
            if (argument == "--help" || argument == "-h") {
                std::cout << *command.Usage;
                return 0;
            }
        }
        try {
            return command.Run(rest);
        } catch (const vorsetta::CliError& error) {
            std::cerr << error.what() << '\n';
            return 2;
        } catch (const std::exception& error) {
            std::cerr << "vorsetta-cli: " << error.what() << '\n';
            return 1;
        }
    }
    std::cerr << "vorsetta-cli: unknown command " << arguments[0] << " (see vorsetta-cli --help)\n";
    return 2;
}
