/*
 * Runs the scan command: checks the options, scans the roots into a SpaceModel and prints the
 * result to stdout as JSON or as plain text. runScanCommand() settles option conflicts first, then
 * a single scan fills the model, and one of the two writers reads it. Both writers also take the
 * scan object, which gives them the start and end times.
 */
#include "cli/ScanCommand.h"

#include "cli/CliError.h"
#include "cli/CliRoots.h"
#include "cli/HumanSize.h"
#include "cli/JsonRecords.h"
#include "cli/JsonWriter.h"
#include "cli/ProgressLine.h"
#include "model/SpaceModel.h"
#include "scan/DriveScanner.h"

#include <iostream>

namespace vorsetta {

const char* const kScanUsage =
    "vorsetta-cli scan [--json [--files] | -H] [--threads N] [ROOT...]\n"
    "  Scans each ROOT folder as a drive of its own (without ROOT: the fixed drives of this\n"
    "  machine), never following symbolic links or leaving a root's file system. A file of\n"
    "  several hard links counts its bytes once, at the first name met, as du does.\n"
    "  Prints one line per root: its caption, files, bytes and slack at its cluster size,\n"
    "  then \"(Time elapsed: hh:nn:ss)\".\n"
    "  A folder that cannot be read is told on stderr (\"cannot read PATH: REASON\"), with\n"
    "  their count at the end; the scan goes on without it and still ends with status 0.\n"
    "  -H, --human  sizes in KiB, MiB ... instead of bytes\n"
    "  --json       print one JSON object instead (\"format\": \"vorsetta-scan\"): every\n"
    "               directory in tree order with its totals and readError; see docs/json.md\n"
    "  --files      with --json, also \"files\": every file in scan order with its size, links,\n"
    "               dates, attributes and slack\n"
    "  --threads N  list folders on N threads (default: one more than the cores, at most 12,\n"
    "               and one on a single core or a rotational disk); the result is the same\n"
    "               for every N\n";

namespace {

// Each entry holds the long name, the short letter (0 for none) and whether a value follows, as in
// --threads N.
constexpr OptionSpec kOptions[] = {
    {"json", 0, false},
    {"files", 0, false},
    {"human", 'H', false},
    {"threads", 0, true},
};

void writeJson(const SpaceModel& model, const CliScan& scanner, bool withFiles) {
    JsonWriter json(std::cout);
    json.beginObject();
    json.key("format").value("vorsetta-scan");
    json.key("version").value(1);
    json.key("fileCount").value(static_cast<std::int64_t>(scanner.FFileCount));
    json.key("elapsed").value(formatElapsed(scanner.EndTime - scanner.StartTime));
    std::vector<const TDirInfo*> dirs;
    dirs.reserve(model.directoryCount());
    // values() asks for folders by index and from several threads, so the tree is first laid out
    // as a list of pointers. They must stay valid, and the model unchanged, until values()
    // returns.
    model.forEachNode([&dirs](const TDirInfo& dir) { dirs.push_back(&dir); });
    json.key("dirs").beginArray();
    json.values(dirs.size(),
                [&dirs](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
                    for (std::size_t i = first; i < last; ++i)
                        appendDirRecord(text.next(), *dirs[i]);
                });
    json.endArray();
    // key() returns the writer, so the name is out before writeFileArray() starts and the array
    // becomes its value.
    if (withFiles)
        writeFileArray(json.key("files"), model.AllFiles);
    json.endObject();
    // endObject() closed the outermost container and so flushed the writer. The newline therefore
    // comes after the whole document, and the destructor finds an empty buffer.
    std::cout << '\n';
}

void writePlain(const SpaceModel& model, const CliScan& scanner, bool human) {
    const auto size = [human](std::uint64_t bytes) {
        return human ? humanSize(bytes) : std::to_string(bytes) + " bytes";
    };
    for (const auto& root : model.Roots) {
        std::cout << root->Text << ": " << root->FileCount << " files, " << size(root->Size)
                  << ", slack " << size(root->Waste[0]) << '\n';
    }
    std::cout << elapsedStatusText(scanner.StartTime, scanner.EndTime) << '\n';
}

} // namespace

// The span refers to the static array above and copies nothing. A const at namespace scope is
// local to its file by default; the extern declaration in the header makes this one visible
// elsewhere.
const std::span<const OptionSpec> kScanOptions = kOptions;

int runScanCommand(const CommandLine& line) {
    const bool json = line.has("json");
    const bool human = line.has("human");
    // Conflicting options are refused before the scan, which can take long, and before any output.
    if (line.has("files") && !json)
        throw CliError("vorsetta-cli: --files needs --json");
    if (human && json)
        throw CliError("vorsetta-cli: --human is for the plain output, not --json");
    SpaceModel model;
    ProgressLine progress;
    const CliScan scan = scanArguments(line.Operands, model, progress, threadsOption(line));
    if (json)
        writeJson(model, scan, line.has("files"));
    else
        writePlain(model, scan, human);
    return 0;
}

} // namespace vorsetta
