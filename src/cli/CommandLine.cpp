/*
 * Turns a command's words into named options and operands by handing getopt_long tables built from
 * its OptionSpecs. Short and long forms end up under the long name, so has() and the commands
 * compare one spelling. getopt_long keeps its place in global variables, which parseCommandLine
 * resets at the start, so two parses must not run at once. What getopt_long rejects leaves as a
 * CliError; listItems later splits a value that is itself a list.
 */
#include "cli/CommandLine.h"

#include "cli/CliError.h"
#include "platform/Blanks.h"

#include <getopt.h>

namespace vorsetta {

namespace {

// parseCommandLine puts these in front of a command's own specs, so a command need not list them.
constexpr OptionSpec kEveryCommand[] = {
    {"help", 'h', false},
    {"version", 'V', false},
};

// A long option as the user wrote it, without a value given with "=".
std::string writtenOption(const char* argument) {
    const std::string written(argument);
    // Without a "=", find gives npos and substr keeps the whole word; "--colour=red" becomes
    // "--colour".
    return written.substr(0, written.find('='));
}

} // namespace

bool CommandLine::has(std::string_view name) const {
    for (const auto& [option, value] : Options)
        if (option == name)
            return true;
    return false;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const OptionSpec> specs, bool stopAtOperand) {
    std::vector<OptionSpec> all(std::begin(kEveryCommand), std::end(kEveryCommand));
    all.insert(all.end(), specs.begin(), specs.end());
    // getopt_long reports a long option as 256 + its index in `all`, a short one as its letter.
    std::vector<option> longOptions;
    // The leading ":" makes getopt_long return ':' for a missing value instead of '?', and "+"
    // stops it at the first operand.
    std::string shortOptions = stopAtOperand ? "+:" : ":";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int id = 256 + static_cast<int>(i);
        longOptions.push_back(
            {all[i].Name, all[i].TakesValue ? required_argument : no_argument, nullptr, id});
        if (all[i].Short != 0) {
            shortOptions += all[i].Short;
            if (all[i].TakesValue)
                shortOptions += ':';
        }
    }
    // getopt_long finds the end of the table by this all-zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // Parsing begins at index 1, so a program name must fill index 0. The words must be complete
    // before pointers to them are taken, as growth could move them.
    std::vector<std::string> words{"vorsetta-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CommandLine line;
    optind = 0; // a fresh scan, also after an earlier command line
    opterr = 0; // the messages are ours
    // The option getopt_long complains of, as the user knows it.
    const auto named = [&all](int id) {
        return id >= 256 ? "--" + std::string(all[static_cast<std::size_t>(id - 256)].Name)
                         : "-" + std::string(1, static_cast<char>(id));
    };
    for (;;) {
        const int got =
            getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (got == -1)
            break;
        if (got == ':')
            throw CliError("vorsetta-cli: " + named(optopt) + " needs a value");
        if (got == '?' && optopt >= 256)
            throw CliError("vorsetta-cli: " + named(optopt) + " takes no value");
        if (got == '?') {
            // An unknown long option (or one that begins several) leaves optopt at 0.
            const std::string option =
                optopt == 0 ? writtenOption(argv[static_cast<std::size_t>(optind - 1)])
                            : named(optopt);
            throw CliError("vorsetta-cli: unknown option " + option + " (see vorsetta-cli --help)");
        }
        const OptionSpec* spec = nullptr;
        if (got >= 256) {
            spec = &all[static_cast<std::size_t>(got - 256)];
        } else {
            for (const OptionSpec& candidate : all)
                if (candidate.Short == got)
                    spec = &candidate;
        }
        // optarg means something only for an option with a value; it is copied, so the result
        // outlives `words`.
        line.Options.emplace_back(spec->Name, spec->TakesValue ? optarg : "");
    }
    // Unless it stops at the first operand, getopt_long moves operands behind the options, so they
    // start at optind.
    for (int i = optind; i < argc; ++i)
        line.Operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    return line;
}

// "dupes, oldest" is cut at index 5 and then at its end, 13, giving "dupes" and "oldest". An empty
// list gives one empty item, and so does a trailing comma.
std::vector<std::string> listItems(std::string_view list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        items.emplace_back(trimBlanks(list.substr(start, comma - start)));
        if (comma == list.size())
            return items;
        start = comma + 1;
    }
}

} // namespace vorsetta
