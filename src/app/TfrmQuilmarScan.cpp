// The Scan command: the window's side of it (commands off, the animation, the status bar,
// the tree detached while the model is rebuilt); the scanner does the model's side.
#include "app/TfrmQuilmar.h"

#include "app/MainCommands.h"
#include "app/Prompter.h"
#include "controls/TAnimazione.h"
#include "controls/TPageControl.h"
#include "platform/ElapsedText.h"
#include "platform/MountTable.h"
#include "scan/DriveScanner.h"
#include "views/SpaceTreeModel.h"
#include "views/THETreeView.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace vorsetta {

void TfrmQuilmar::btnScanClick() {
    // A hunt works on the model a scan would release.
    if (workspace_.FScanning || workspace_.FHunting)
        return;
    std::vector<ScanRequest> requests;
    for (const auto& root : workspace_.Model.Roots)
        requests.push_back({root->Path(), root->Marked});
    DriveScanner scanner(workspace_.Model, readMountTable(),
                         [this](const ScanStatus& status) { showScanStatus(status); });
    DriveScanner::Steps steps;
    steps.Starting = [this] {
        workspace_.FFileCount = 0;
        workspace_.FScanning = true;
        lockForScan();
        scanActivity_.clear();
    };
    steps.Release = [this] {
        // The tree lets go of the nodes before they are released.
        treeModel_->detach();
        LastDetailNode = nullptr;
        workspace_.releaseModel();
        treSpace_->setSortType(THETreeView::SortType::None);
    };
    scanner_ = &scanner;
    const ScanOutcome outcome = scanner.scanDrives(requests, steps);
    scanner_ = nullptr;
    if (outcome == ScanOutcome::NoDriveMarked) {
        prompter_.message(QStringLiteral("Please check at least one Drive to scan"));
        return;
    }
    if (outcome == ScanOutcome::RootsOverlap) {
        // Roots inside one another would count their files twice: refused before anything
        // is released.
        prompter_.message(QString::fromUtf8(scanner.message()));
        return;
    }
    workspace_.StartTime = scanner.StartTime;
    workspace_.FFileCount = scanner.FFileCount;
    // The scanner has sorted every level by text; the tree is still detached, so switching
    // its sorting to text order does not sort it a second time.
    treSpace_->setSortType(THETreeView::SortType::Text);
    treeModel_->attach();
    treSpace_->setCurrentIndex(treeModel_->index(0, 0));

    unlockAfterScan();
    workspace_.FScanning = false;
    treSpace_->setEnabled(true);
    if (outcome == ScanOutcome::Stopped) {
        // Only closing the window stops a scan: it goes now, with what was scanned.
        closePending_ = false;
        close();
        return;
    }
    FillFiles();

    // The scan ends for the user once the Files page is filled.
    workspace_.EndTime = WallClock::now();
    setStatus(0, QString::number(workspace_.FFileCount));
    setStatus(1, QStringLiteral("Done"));
    setStatus(2, QString::fromUtf8(elapsedStatusText(workspace_.StartTime, workspace_.EndTime)));
    QApplication::beep();
    if (!scanner.unreadableRoots().empty()) {
        std::string text = "These folders could not be read and were not scanned:";
        for (const std::string& root : scanner.unreadableRoots())
            text += "\n" + root;
        prompter_.message(QString::fromUtf8(text));
    }
    if (closePending_) {
        closePending_ = false;
        close();
    }
}

void TfrmQuilmar::showScanStatus(const ScanStatus& status) {
    const bool newStep = status.Activity != scanActivity_;
    if (!newStep && !pump_.due())
        return;
    if (newStep)
        scanActivity_ = status.Activity;
    setStatus(1, QString::fromUtf8(status.Activity));
    if (!status.Path.empty()) {
        setStatus(0, QString::number(status.FileCount));
        setStatus(2, QString::fromUtf8(status.Path));
    }
    pump_.pump();
}

void TfrmQuilmar::lockForScan() {
    lockCommands(true);
    commands_->enable(Command::Stop, false);
    // The nodes are about to be released and rebuilt: the tree takes no input meanwhile.
    treSpace_->setEnabled(false);
    setActivePage(PageTag::Files);
    for (const Page& page : pages_) {
        if (page.Tag != PageTag::Charts)
            showTab(page.Tag, false);
    }
    pagQVR_->hide();
    lblStartHint_->hide();
    Animazione_->show();
    Animazione_->play(TAnimazione::Clip::FindComputer);
}

void TfrmQuilmar::unlockAfterScan() {
    // Stop and Restore stay off; filling the Files page sets Restore, Archive and Rename
    // for the selected directory.
    lockCommands(false);
    barProgress_->hide();
    showTab(PageTag::Files, true);
    setActivePage(PageTag::Files);
    Animazione_->stop();
    Animazione_->hide();
    pagQVR_->show();
}

} // namespace vorsetta
