/*
 * Runs the command-line program in two passes: the first finds the general options and the command
 * name, the second reads what follows the name with that command's own options. One table drives
 * the lookup, both kinds of help and the call of the command. Statuses returned after printing go
 * through a final flush, which can turn them into 1. Bad input travels as a CliError up to main(),
 * which answers 2; other standard exceptions give 1.
 */
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/HuntCommand.h"
#include "cli/ProgressLine.h"
#include "cli/ScanCommand.h"

#include "ProgramVersion.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

// Usage and Options point at the commands' variables instead of copying their values, so filling
// the table reads neither of them; each use dereferences once more.
struct Command {
    const char* Name;
    int (*Run)(const vorsetta::CommandLine&);
    const char* const* Usage;
    const std::span<const vorsetta::OptionSpec>* Options;
};

// Every command of vorsetta-cli: adding one is one line here.
const Command kCommands[] = {
    {"scan", &vorsetta::runScanCommand, &vorsetta::kScanUsage, &vorsetta::kScanOptions},
    {"hunt", &vorsetta::runHuntCommand, &vorsetta::kHuntUsage, &vorsetta::kHuntOptions},
};

const Command* commandNamed(const std::string& name) {
    for (const Command& command : kCommands)
        if (name == command.Name)
            return &command;
    return nullptr;
}

void printHelp() {
    std::cout
        << "vorsetta-cli: shows where disk space goes, from a terminal.\n\n"
           "vorsetta-cli [-h|--help] COMMAND [OPTION...] [ROOT...]\n"
           "  Options and ROOTs may come in any order; \"--\" ends the options. Each command\n"
           "  takes -h/--help for its own help (also \"vorsetta-cli help COMMAND\").\n\n"
           "Commands:\n";
    for (const Command& command : kCommands)
        std::cout << *command.Usage << '\n';
    std::cout << "vorsetta-cli -V|--version\n  Prints the version.\n\n"
                 "Exit status: 0 done (also when some folders could not be read: each is told\n"
                 "on stderr), 1 failed, 2 bad input (the message says what); ended by Ctrl+C,\n"
                 "the status is 130.\n";
}

// What a command printed is its result: when it cannot all be written (a full disk, a closed
// pipe), the command failed, whatever it returned.
int finished(int status) {
    // Cleared so that a value found after the flush comes from the flush. When an earlier write
    // already broke the stream, errno stays 0 and the message gives no reason.
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return status;
    const int error = errno;
    std::cerr << "vorsetta-cli: cannot write the output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return 1;
}

int printVersion() {
    std::cout << "vorsetta-cli " << vorsetta::kProgramVersion << '\n';
    return finished(0);
}

int run(const std::vector<std::string>& arguments) {
    // The command is not known yet, so no command options are given; its arguments come back in
    // Operands after the name.
    const vorsetta::CommandLine top = vorsetta::parseCommandLine(arguments, {}, true);
    if (top.has("version"))
        return printVersion();
    if (top.has("help")) {
        printHelp();
        return finished(0);
    }
    if (top.Operands.empty()) {
        printHelp();
        // Without a command the help is shown, but the status is that of bad input.
        return finished(2);
    }
    const std::string& name = top.Operands[0];
    const std::vector<std::string> rest(top.Operands.begin() + 1, top.Operands.end());
    if (name == "help") {
        const Command* about = rest.empty() ? nullptr : commandNamed(rest[0]);
        if (about != nullptr)
            std::cout << *about->Usage;
        else if (rest.empty())
            printHelp();
        else
            throw vorsetta::CliError("vorsetta-cli: unknown command " + rest[0] +
                                     " (see vorsetta-cli --help)");
        return finished(0);
    }
    const Command* command = commandNamed(name);
    if (command == nullptr)
        throw vorsetta::CliError("vorsetta-cli: unknown command " + name +
                                 " (see vorsetta-cli --help)");
    const vorsetta::CommandLine line = vorsetta::parseCommandLine(rest, *command->Options);
    // Both are tested before Run, so a line that asks for the version or for help starts no work.
    if (line.has("version"))
        return printVersion();
    if (line.has("help")) {
        std::cout << *command->Usage;
        return finished(0);
    }
    return finished(command->Run(line));
}

} // namespace

int main(int argc, char** argv) {
    // Takes the locale from the environment, which also sets the language of strerror's text.
    std::setlocale(LC_ALL, "");
    // The C++ streams then buffer on their own, so a write error may show only at the flush in
    // finished().
    std::ios::sync_with_stdio(false);
    vorsetta::ProgressLine::wipeOnInterrupt();
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const vorsetta::CliError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "vorsetta-cli: " << error.what() << '\n';
        return 1;
    }
}
