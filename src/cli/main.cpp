#include "cli/CliError.h"
#include "cli/HuntCommand.h"
#include "cli/ScanCommand.h"

#include <cerrno>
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
    std::cout << "Exit status: 0 done, 1 failed, 2 bad input (the message says what).\n";
}

// What a command printed is its result: when it cannot all be written (a full disk, a closed
// pipe), the command failed, whatever it returned.
int finished(int status) {
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return status;
    const int error = errno;
    std::cerr << "vorsetta-cli: cannot write the output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h" ||
        arguments[0] == "help") {
        printHelp();
        return finished(arguments.empty() ? 2 : 0);
    }
    for (const Command& command : kCommands) {
        if (arguments[0] != command.Name)
            continue;
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        for (const std::string& argument : rest) {
            if (argument == "--help" || argument == "-h") {
                std::cout << *command.Usage;
                return finished(0);
            }
        }
        try {
            return finished(command.Run(rest));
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
