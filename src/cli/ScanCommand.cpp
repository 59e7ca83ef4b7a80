#include "cli/ScanCommand.h"

#include "cli/CliError.h"
#include "cli/CliRoots.h"
#include "cli/JsonWriter.h"
#include "cli/ProgressLine.h"
#include "model/FilePath.h"
#include "model/SpaceModel.h"
#include "scan/DriveScanner.h"

#include <iostream>

namespace vorsetta {

const char* const kScanUsage =
    "vorsetta-cli scan [--json] [--files] [--threads N] [ROOT...]\n"
    "  Scans each ROOT folder as a drive of its own (without ROOT: the fixed drives of this\n"
    "  machine), never following symbolic links or leaving a root's file system.\n"
    "  Prints one line per root: its caption, files, bytes and slack at its cluster size,\n"
    "  then \"(Time elapsed: hh:nn:ss)\".\n"
    "  --json   print one JSON object instead: {\"fileCount\", \"elapsed\", \"dirs\": [...]}, the\n"
    "           directories in tree order with path, level, text, size, fileCount, waste (7\n"
    "           slack figures: real cluster, then 2048 ... 65536), lastAccess (FILETIME),\n"
    "           clusterSize, marked, scanned, isArchive, compressedOrRemote\n"
    "  --files  with --json, also \"files\": every file in scan order with path, size,\n"
    "           created, lastWrite, lastAccess (FILETIME), attributes and waste\n"
    "  --threads N  list folders on N threads (default: one per core, at most 12, and one on\n"
    "           a rotational disk); the result is the same for every N\n";

namespace {

void writeJson(const SpaceModel& model, const CliScan& scanner, bool withFiles) {
    JsonWriter json(std::cout);
    json.beginObject();
    json.key("fileCount").value(static_cast<std::int64_t>(scanner.FFileCount));
    json.key("elapsed").value(formatElapsed(scanner.EndTime - scanner.StartTime));
    json.key("dirs").beginArray();
    model.forEachNode([&json](TDirInfo& dir) {
        json.beginObject();
        json.key("path").value(dir.Path());
        json.key("level").value(dir.Level);
        json.key("text").value(dir.Text);
        json.key("size").value(dir.Size);
        json.key("fileCount").value(static_cast<std::int64_t>(dir.FileCount));
        json.key("waste").beginArray();
        for (std::uint64_t waste : dir.Waste)
            json.value(waste);
        json.endArray();
        json.key("lastAccess").value(dir.LastAccess);
        json.key("clusterSize").value(static_cast<std::int64_t>(dir.ClusterSize));
        json.key("marked").value(dir.Marked);
        json.key("scanned").value(dir.Scanned);
        json.key("isArchive").value(dir.IsArchive);
        json.key("compressedOrRemote").value(dir.CompressedOrRemote);
        json.endObject();
    });
    json.endArray();
    if (withFiles) {
        json.key("files").beginArray();
        for (const TFileInfo* file : model.AllFiles) {
            json.beginObject();
            json.key("path").value(filePath(*file));
            json.key("size").value(file->Size);
            json.key("created").value(file->Created);
            json.key("lastWrite").value(file->LastWrite);
            json.key("lastAccess").value(file->LastAccess);
            json.key("attributes").value(static_cast<std::int64_t>(file->Attributes));
            json.key("waste").value(static_cast<std::uint64_t>(file->Waste));
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
    std::cout << '\n';
}

void writePlain(const SpaceModel& model, const CliScan& scanner) {
    for (const auto& root : model.Roots) {
        std::cout << root->Text << ": " << root->FileCount << " files, " << root->Size
                  << " bytes, slack " << root->Waste[0] << " bytes\n";
    }
    std::cout << elapsedStatusText(scanner.StartTime, scanner.EndTime) << '\n';
}

} // namespace

int runScanCommand(const std::vector<std::string>& arguments) {
    bool json = false;
    bool files = false;
    unsigned threads = 0;
    std::vector<std::string> roots;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--threads" && i + 1 < arguments.size())
            threads = parseThreads(arguments[++i]);
        else if (argument.rfind("--threads=", 0) == 0)
            threads = parseThreads(argument.substr(10));
        else if (argument == "--json")
            json = true;
        else if (argument == "--files")
            files = true;
        else if (argument.size() > 1 && argument[0] == '-')
            throw CliError("vorsetta-cli: unknown option " + argument +
                           " (see vorsetta-cli --help)");
        else
            roots.push_back(argument);
    }
    SpaceModel model;
    ProgressLine progress;
    const CliScan scan = scanArguments(roots, model, progress, threads);
    if (json)
        writeJson(model, scan, files);
    else
        writePlain(model, scan);
    return 0;
}

} // namespace vorsetta
