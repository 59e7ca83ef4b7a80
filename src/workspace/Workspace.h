#pragma once

#include "model/SpaceModel.h"
#include "platform/ElapsedText.h"
#include "platform/UserLocale.h"
#include "settings/OptionFlags.h"
#include "settings/PhaseFlags.h"
#include "workspace/GroupList.h"
#include "workspace/PageTag.h"
#include "workspace/ReportList.h"
#include "workspace/WorkspaceChange.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace vorsetta {

class WorkspaceObserver;

// The program's state in one object: the space model, the result lists of every page, the
// options and phase flags, and the few figures the commands share. The window, the CLI and
// the tests each hold one and pass it to whatever needs it; there is no global instance.
// Views hear of changes through WorkspaceObserver.
class Workspace {
public:
    Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    SpaceModel Model;

    // Report lists, one per page (Files and the result pages).
    ReportList lsvFiles;
    ReportList lsvZeroSize;
    ReportList lsvTemporary;
    ReportList lsvLink;
    ReportList lsvOldest;
    ReportList lsvGreatest;
    ReportList lsvSameName;
    ReportList lsvDoppi;
    // The old-style group lists of the Duplicates and Same Name pages.
    GroupList lstDoppi;
    GroupList lstSameName;

    OptionFlags Options;
    // The user's number and date conventions for the texts the core writes (status lines).
    UserLocale Locale;
    PhaseFlags Phases;
    std::vector<std::string> TempExtensions; // upper case, without the dot
    bool IFT = true;                         // first run

    std::int64_t FFileCount = 0;     // files found by the last scan, marked or not
    std::uint64_t FRescuedBytes = 0; // bytes sent to the trash since start-up
    std::string FTempDir;            // the TEMP folder with "/" appended
    std::string FTmpDir;             // the TMP folder with "/" appended
    std::string FDesktopDir;
    std::string FStartMenuDir;
    std::int32_t FSortColumn = 0;
    std::int32_t FSortDirection = 1;
    bool FScanning = false;   // a scan is running: the tree and the file list stand still
    bool FHunting = false;    // a hunt is running: nothing may change the marks or the model
    bool FChartsStale = true; // the chart on show must be rebuilt at the next page change

    // Start and end of the last scan or hunt.
    WallClock::time_point StartTime{};
    WallClock::time_point EndTime{};
    // Set by the Stop command (possibly from a signal handler in the CLI); cleared when a
    // hunt starts.
    std::atomic<bool> StopRequested{false};

    // The report list shown on page `tag`, or null for Charts and Hints.
    [[nodiscard]] ReportList* reportList(PageTag tag);
    // The group list of page `tag` (Duplicates, Same Name), or null for the others.
    [[nodiscard]] GroupList* groupList(PageTag tag);

    // Result pages made visible by hunts since the last scan.
    [[nodiscard]] bool pageShown(PageTag tag) const { return shown_.test(index(tag)); }
    void showPage(PageTag tag);

    // Throws the model away and empties every list whose rows point into it, and hides the
    // result pages; observers hear ModelReleased.
    void releaseModel();

    void addObserver(WorkspaceObserver& observer);
    void removeObserver(WorkspaceObserver& observer);
    void notify(const WorkspaceChange& change) const;
    void notifyRefilled(const ReportList& list) const;
    void notifyRefilled(const GroupList& list) const;

private:
    [[nodiscard]] static std::size_t index(PageTag tag) { return static_cast<std::size_t>(tag); }

    std::bitset<kPageTagCount> shown_;
    std::vector<WorkspaceObserver*> observers_;
};

} // namespace vorsetta
