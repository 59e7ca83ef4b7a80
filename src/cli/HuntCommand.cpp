/*
 * Runs one hunt from the command line and prints or saves what it found. The command line is
 * checked and the settings file tested before the scan, so bad input ends the command early.
 * Stored settings go into a Workspace, the options override them, the scan fills its model and
 * HuntDriver then works on that model. JSON, plain text and saved lists all walk kHuntPages and
 * skip pages that are not shown; filesOf and the two group functions give the JSON and plain
 * output the same files and groups. The file pointers they pass around are not owned, so the
 * Workspace must outlive them.
 */
#include "cli/HuntCommand.h"

#include "cli/CliError.h"
#include "cli/CliRoots.h"
#include "cli/HumanSize.h"
#include "cli/JsonRecords.h"
#include "cli/JsonWriter.h"
#include "cli/ProgressLine.h"
#include "cli/Utf8Sequence.h"
#include "hunt/HintPage.h"
#include "hunt/HuntDriver.h"
#include "hunt/HuntSettings.h"
#include "model/FilePath.h"
#include "model/Slices.h"
#include "platform/AsciiCase.h"
#include "platform/RegularFile.h"
#include "platform/UserLocale.h"
#include "reports/HintsDocument.h"
#include "reports/SavedList.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "workspace/Workspace.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <sys/stat.h>

namespace vorsetta {

const char* const kHuntUsage =
    "vorsetta-cli hunt [--phases LIST] [--dupes-by crc|size-name] [--old-style] [--save DIR]\n"
    "                  [--json | -q] [--threads N] [ROOT...]\n"
    "  Scans the ROOTs as `scan` does, runs one hunt over them and prints each phase's final\n"
    "  status line with what it found beneath it: duplicates and same-name files in groups\n"
    "  (a blank line between groups), the other lists one path a line; then\n"
    "  \"(Time elapsed: hh:nn:ss)\". Folders that cannot be read are told as `scan` tells them.\n"
    "  --phases LIST  a comma list of temporary, zero-size, same-name, links, oldest,\n"
    "                 greatest, dupes (default: the phase flags of the settings file)\n"
    "  --dupes-by crc|size-name\n"
    "                 how duplicates are found: equal quick checksums (\"Full CRC Search\")\n"
    "                 or equal names (\"Size & Name (with CRC)\"), the content compared byte\n"
    "                 for byte either way (default: the settings file's choice)\n"
    "  --old-style    group the same-name and duplicate files as old-style group lists\n"
    "  --save DIR     write every list the hunt filled into DIR in the saved-list format, one\n"
    "                 file per page (\"Temporary.txt\", \"Zero Size.txt\" ...), and the\n"
    "                 hints as \"Hints.txt\" and as rich text, \"Hints.rtf\"\n"
    "  -q, --quiet    print only the status lines, not what was found\n"
    "  --json         print one JSON object instead (\"format\": \"vorsetta-hunt\"): the lists of\n"
    "                 the phases that ran as file objects (the groups as arrays of them),\n"
    "                 saved, duplicatedDirs, hints and status; see docs/json.md\n"
    "  --threads N    scan the ROOTs on N threads, as `scan --threads N`\n"
    "  The settings file is $VORSETTA_CONFIG, else $XDG_CONFIG_HOME/Brennick/Vorsetta.ini.\n";

namespace {

// A 0 marks an option without a one-letter form. --help and --version need no entry, since
// parseCommandLine adds them.
constexpr OptionSpec kOptions[] = {
    {"phases", 0, true}, {"dupes-by", 0, true}, {"old-style", 0, false}, {"save", 0, true},
    {"json", 0, false},  {"quiet", 'q', false}, {"threads", 0, true},
};

// What the command line asked for, kept apart from the stored settings so that runHuntCommand can
// tell a choice made here from one left to the settings file.
struct HuntArguments {
    bool Json = false;
    bool Quiet = false;
    bool OldStyle = false;
    bool PhasesGiven = false;
    std::string DupesBy; // "crc", "size-name" or empty for the stored choice
    // All flags start off, so --phases turns on just the phases it names.
    PhaseFlags Phases{false, false, false, false, false, false, false, false, false, false};
    std::string SaveDir;
    std::vector<std::string> Roots;
};

// The phase names of --phases and the flags they set.
struct PhaseName {
    const char* Name;
    bool PhaseFlags::*Flag;
};
// The member pointers let this one table serve both parsePhases and the copy into the workspace in
// runHuntCommand. A phase flag without a row here cannot be chosen with --phases and keeps its
// stored value.
constexpr PhaseName kPhaseNames[] = {
    {"temporary", &PhaseFlags::PHTemporary}, {"zero-size", &PhaseFlags::PHZeroSize},
    {"same-name", &PhaseFlags::PHSameName},  {"links", &PhaseFlags::PHLinks},
    {"oldest", &PhaseFlags::PHOldest},       {"greatest", &PhaseFlags::PHGreatest},
    {"dupes", &PhaseFlags::PHDupes},
};

// Flags are set and never cleared, so "--phases dupes --phases oldest" selects both phases. An
// empty item, as in "dupes,", matches no name and is refused as unknown.
void parsePhases(const std::string& list, HuntArguments& parsed) {
    parsed.PhasesGiven = true;
    for (const std::string& name : listItems(list)) {
        bool known = false;
        for (const PhaseName& phase : kPhaseNames) {
            if (name == phase.Name) {
                parsed.Phases.*phase.Flag = true;
                known = true;
            }
        }
        if (!known)
            throw CliError("vorsetta-cli: unknown phase \"" + name +
                           "\" (phases: temporary, zero-size, same-name, links, oldest, "
                           "greatest, dupes)");
    }
}

// A repeated --save or --dupes-by keeps its last value, while repeated --phases add up. --threads
// is passed over here because threadsOption reads it from the same line.
HuntArguments parseArguments(const CommandLine& line) {
    HuntArguments parsed;
    for (const auto& [option, value] : line.Options) {
        if (option == "json")
            parsed.Json = true;
        else if (option == "quiet")
            parsed.Quiet = true;
        else if (option == "old-style")
            parsed.OldStyle = true;
        else if (option == "phases")
            parsePhases(value, parsed);
        else if (option == "dupes-by") {
            parsed.DupesBy = value;
            // An empty value is refused too, so an empty DupesBy can go on meaning that the option
            // was not given.
            if (parsed.DupesBy != "crc" && parsed.DupesBy != "size-name")
                throw CliError("vorsetta-cli: --dupes-by takes crc or size-name, not \"" +
                               parsed.DupesBy + "\"");
        } else if (option == "save")
            parsed.SaveDir = value;
    }
    parsed.Roots = line.Operands;
    // Checked here, before the scan, so that a long hunt does not end with nowhere to write its
    // lists. stat follows symbolic links, so a link to a folder will do.
    if (!parsed.SaveDir.empty()) {
        struct stat st {};
        if (::stat(parsed.SaveDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            throw CliError("vorsetta-cli: " + parsed.SaveDir + ": not a folder");
    }
    return parsed;
}

// The store reads a file it cannot open as empty, which is right for a program that must
// start; here the user is told instead, before anything is scanned.
void checkSettingsReadable(const std::string& path) {
    // errno is looked at only after a failed read, and no other call may come between the read and
    // these tests, or it could change the reason.
    if (readRegularFile(path, IniFile::kMaxFileBytes, FinalLink::Follow) || errno == ENOENT)
        return; // readable, or no settings yet: the defaults
    if (errno == EISDIR || errno == ENXIO)
        throw CliError("vorsetta-cli: the settings file " + path + " is not a file");
    throw CliError("vorsetta-cli: cannot read the settings file " + path + ": " +
                   std::strerror(errno));
}

// The pages a hunt fills, in the order of the JSON output and of --save, with their keys.
// Phase is the name of the phase that fills the page, whose status line its list follows in
// the plain output.
struct HuntPage {
    const char* Key;
    PageTag Page;
    std::string_view Phase;
};
// Phase must match the name in the driver's report letter for letter, or writePlain leaves the
// page out. The first two pages share a phase, so both lists come under one status line.
constexpr HuntPage kHuntPages[] = {
    {"temporary", PageTag::Temporary, "Temporary and zero-size files"},
    {"zeroSize", PageTag::ZeroSize, "Temporary and zero-size files"},
    {"sameName", PageTag::SameName, "Same-name files"},
    {"brokenLinks", PageTag::BrokenLinks, "Broken links"},
    {"oldest", PageTag::Oldest, "Oldest access"},
    {"greatest", PageTag::Greatest, "Greatest files"},
    {"duplicates", PageTag::Duplicates, "Duplicate files"},
};

// The group list a page shows in place of its report list: that of a group page when
// OldStyleList is set, else none.
const GroupList* shownGroupList(Workspace& ws, PageTag page) {
    return ws.Options.OldStyleList ? ws.groupList(page) : nullptr;
}

using Group = std::vector<const TFileInfo*>;

// The files of a page's shown list, in its order.
std::vector<const TFileInfo*> filesOf(Workspace& ws, PageTag page) {
    std::vector<const TFileInfo*> files;
    if (const GroupList* lines = shownGroupList(ws, page)) {
        // Lines of a group list that carry no file are skipped, so the groups are worked out again
        // from the files by the callers.
        for (std::size_t i = 0; i < lines->size(); ++i)
            if (const TFileInfo* file = (*lines)[i].State.Data)
                files.push_back(file);
        return files;
    }
    // The report list is used without a null check, so `page` must be one that has such a list, as
    // the pages of kHuntPages are expected to.
    for (const ReportList::Row& row : *ws.reportList(page))
        files.push_back(row.File);
    return files;
}

// Same-name groups: neighbours in the list whose names are equal, a to z as A to Z. A file
// joins the group of the one before it when their names are equal (then it equals the
// group's first too). Each test reads two file records, which in a list sorted by name lie
// all over memory, so in a long list the tests are shared out among threads.
std::vector<Group> sameNameGroups(const std::vector<const TFileInfo*>& files) {
    constexpr std::size_t kParallelFiles = 50000;
    // A char per file rather than vector<bool>, which packs several flags into one word: threads
    // writing neighbouring flags would then race.
    std::vector<char> joins(files.size());
    inSlices(files.size(), threadsFor(files.size(), kParallelFiles),
             [&files, &joins](std::size_t first, std::size_t last) {
                 // The first file has no neighbour before it, so its flag stays 0. A later slice
                 // reads the last file of the slice before it, which is harmless because the
                 // slices write only their own flags.
                 for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i)
                     joins[i] =
                         equalsIgnoringCase(files[i - 1]->Name.view(), files[i]->Name.view());
             });
    std::vector<Group> groups;
    // Flags 0, 1, 0 for "a.txt", "A.TXT", "b.txt" give two groups, of two files and of one. The
    // list must be sorted by name, since equal names that are not neighbours land in separate
    // groups.
    for (std::size_t first = 0; first < files.size();) {
        std::size_t last = first + 1;
        while (last < files.size() && joins[last] != 0)
            ++last;
        groups.emplace_back(files.begin() + static_cast<std::ptrdiff_t>(first),
                            files.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
    }
    return groups;
}

// Duplicate groups by group number, members in list order.
std::vector<Group> duplicateGroups(const std::vector<const TFileInfo*>& files) {
    // The map brings together files that are not neighbours in the list and hands the groups back
    // by rising number, so the order is the same on each run over the same data.
    std::map<std::int32_t, Group> byNumber;
    for (const TFileInfo* file : files)
        byNumber[file->DupGroup].push_back(file);
    std::vector<Group> groups;
    for (auto& [number, group] : byNumber)
        groups.push_back(std::move(group));
    return groups;
}

// Bytes all members but the first of each group take.
std::uint64_t savedBytes(const std::vector<Group>& groups) {
    std::uint64_t saved = 0;
    // The first file counts as the copy that stays: a group of three files of 10 bytes adds 20.
    for (const Group& group : groups)
        for (std::size_t i = 1; i < group.size(); ++i)
            saved += group[i]->Size;
    return saved;
}

// Each group as an array of its files.
void writeGroups(JsonWriter& json, const std::vector<Group>& groups) {
    json.beginArray();
    // The first function tells how many files a group holds, the second writes a range of groups.
    json.values(
        groups.size(), [&groups](std::size_t i) { return groups[i].size(); },
        [&groups](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
            // One record writer per range, because it remembers the folder of the last file and
            // that memory must not be shared between ranges.
            FileRecordText records;
            for (std::size_t i = first; i < last; ++i) {
                TextBuffer& group = text.next();
                group += '[';
                // A second ValueText over the same buffer starts the inner array's own run of
                // values, apart from that of the groups.
                JsonWriter::ValueText members(group);
                for (const TFileInfo* file : groups[i])
                    records.append(members.next(), *file);
                group += ']';
            }
        });
    json.endArray();
}

void writeJson(Workspace& ws, const std::vector<HintPage>& hints, const std::string& status) {
    JsonWriter json(std::cout);
    json.beginObject();
    json.key("format").value("vorsetta-hunt");
    json.key("version").value(1);
    for (const HuntPage& list : kHuntPages) {
        // A page that is not shown leaves its key out altogether, so a reader can tell it from a
        // page that is shown but empty, which gives [].
        if (!ws.pageShown(list.Page))
            continue;
        const std::vector<const TFileInfo*> files = filesOf(ws, list.Page);
        if (list.Page == PageTag::SameName) {
            writeGroups(json.key(list.Key), sameNameGroups(files));
        } else if (list.Page == PageTag::Duplicates) {
            // Kept in a variable because the array and the "saved" total must come from the same
            // groups.
            const std::vector<Group> groups = duplicateGroups(files);
            writeGroups(json.key(list.Key), groups);
            json.key("saved").value(savedBytes(groups));
            const auto& dirs = ws.Model.DuplicatedDirs;
            json.key("duplicatedDirs").beginArray();
            json.values(dirs.size(),
                        [&dirs](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
                            for (std::size_t i = first; i < last; ++i)
                                appendDirSummary(text.next(), *dirs[i]);
                        });
            json.endArray();
        } else {
            writeFileArray(json.key(list.Key), files);
        }
    }
    json.key("hints").beginObject();
    // Indexed by tab, so there must be a key for each HintPage tab, in the order in which
    // runHuntCommand builds the pages.
    const char* const hintKeys[] = {"wasting", "duplicated", "lowUse"};
    for (int tab = 0; tab < HintPage::kTabCount; ++tab) {
        json.key(hintKeys[tab]).beginArray();
        for (const std::string& line : hints[static_cast<std::size_t>(tab)].Table)
            json.value(line);
        json.endArray();
    }
    json.endObject();
    json.key("status").value(status);
    json.endObject();
    std::cout << '\n';
}

// What a page found, for a reader, under its phase's status line: the page's caption, then a
// path a line, groups with a blank line between them (a duplicate group opened by the size
// of each copy), and a blank line at the end. An empty page prints nothing.
void writeFound(Workspace& ws, const HuntPage& list, bool terminal) {
    const std::vector<const TFileInfo*> files = filesOf(ws, list.Page);
    if (files.empty())
        return;
    // On a terminal the path goes through printable; into a pipe or file its bytes go out
    // unchanged, so that other programs can open the path.
    const auto path = [terminal](const TFileInfo* file) {
        const std::string text = filePath(*file);
        return terminal ? printable(text) : text;
    };
    std::cout << pageCaption(list.Page) << ":\n";
    if (list.Page == PageTag::SameName || list.Page == PageTag::Duplicates) {
        const std::vector<Group> groups =
            list.Page == PageTag::SameName ? sameNameGroups(files) : duplicateGroups(files);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i > 0)
                std::cout << '\n';
            // The first file's size speaks for the whole group: three copies of 5000 bytes are
            // headed "3 files of 4.9 KiB".
            if (list.Page == PageTag::Duplicates)
                std::cout << groups[i].size() << " files of " << humanSize(groups[i].front()->Size)
                          << '\n';
            for (const TFileInfo* file : groups[i])
                std::cout << path(file) << '\n';
        }
    } else {
        for (const TFileInfo* file : files)
            std::cout << path(file) << '\n';
    }
    std::cout << '\n';
}

// With `quiet` the lists are dropped, but the status lines and the closing panel still come out.
void writePlain(Workspace& ws, const HuntDriver& driver, bool quiet) {
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    for (const HuntDriver::PhaseReport& report : driver.reports()) {
        std::cout << report.Name << ": " << report.Status << '\n';
        if (quiet)
            continue;
        for (const HuntPage& list : kHuntPages)
            if (list.Phase == report.Name && ws.pageShown(list.Page))
                writeFound(ws, list, terminal);
    }
    std::cout << driver.status().Panels[2] << '\n';
}

// Pages that are not shown write nothing, so a file of that name from an earlier run stays as it
// was.
void saveLists(Workspace& ws, const std::vector<HintPage>& hints, const std::string& folder,
               const UserLocale& locale, const Settings& settings) {
    for (const HuntPage& list : kHuntPages) {
        if (!ws.pageShown(list.Page))
            continue;
        const std::string path = joinPath(folder, std::string(pageCaption(list.Page)) + ".txt");
        // The saved file follows the list the page shows: the group list in old style, else the
        // report list.
        const GroupList* lines = shownGroupList(ws, list.Page);
        SavedList::write(path, lines != nullptr
                                   ? SavedList::text(*lines, locale)
                                   : SavedList::text(*ws.reportList(list.Page), locale));
    }
    std::string text;
    for (const HintPage& page : hints) {
        // Each line already ends in a line break, so one more before a later page leaves a blank
        // line between the tabs.
        if (!text.empty())
            text += "\r\n";
        for (const std::string& line : page.Table)
            text += line + "\r\n";
    }
    SavedList::write(joinPath(folder, "Hints.txt"), text);
    // In the fonts the window shows them in: the explanations in the other list font
    // ("Font-2"), the tables in the fixed-size list font ("Font-1").
    const FontGroups fonts = settings.readFonts(Settings::designFonts());
    SavedList::write(joinPath(folder, "Hints.rtf"),
                     HintsDocument::rtf(hints, {fonts[1].Name, fonts[1].Size, false},
                                        {fonts[0].Name, fonts[0].Size, true}));
}

} // namespace

// The span only views kOptions, which lives as long as the program.
const std::span<const OptionSpec> kHuntOptions = kOptions;

// The order matters: settings before overrides, overrides before the hunt, and the scan before the
// driver, which needs a filled model.
int runHuntCommand(const CommandLine& line) {
    const HuntArguments parsed = parseArguments(line);
    const std::string settingsPath = SettingsStore::defaultPath();
    checkSettingsReadable(settingsPath);

    Workspace ws;
    ws.Locale = UserLocale::fromSystem();
    readHuntSettings(ws, Settings(settingsPath));
    // The named phases are replaced, not merged: "--phases dupes" turns off the other six even if
    // the settings file has them on. Flags outside the table are untouched.
    if (parsed.PhasesGiven) {
        for (const PhaseName& phase : kPhaseNames)
            ws.Phases.*phase.Flag = parsed.Phases.*phase.Flag;
    }
    if (!parsed.DupesBy.empty()) {
        // The three flags are set together so that a stored choice cannot stay on beside the one
        // given: "crc" leaves only PHCRC true.
        ws.Phases.PHCRC = parsed.DupesBy == "crc";
        ws.Phases.PHSizeName = parsed.DupesBy == "size-name";
        ws.Phases.PHStupid = false;
    }
    // The option can only switch old style on; without it the stored value stands.
    if (parsed.OldStyle)
        ws.Options.OldStyleList = true;

    ProgressLine progress;
    const CliScan scan = scanArguments(parsed.Roots, ws.Model, progress, threadsOption(line));
    ws.FFileCount = scan.FFileCount;

    HuntDriver driver;
    driver.run(ws, [&progress](const HuntStatus& status) { progress.show(status); });
    // The progress line has to be gone before results are printed, or the two could mix on a
    // terminal.
    progress.clear();

    const UserLocale& locale = ws.Locale;
    std::vector<HintPage> hints;
    // Built after the hunt and in tab order, so an index into `hints` is the tab number.
    for (int tab = 0; tab < HintPage::kTabCount; ++tab)
        hints.push_back(HintPage::build(ws.Model, tab, locale, HintPage::localToday()));

    if (!parsed.SaveDir.empty())
        saveLists(ws, hints, parsed.SaveDir, locale, Settings(settingsPath));
    // --quiet has no effect on the JSON, since only writePlain receives it.
    if (parsed.Json)
        writeJson(ws, hints, driver.status().Panels[1]);
    else
        writePlain(ws, driver, parsed.Quiet);
    return 0;
}

} // namespace vorsetta
