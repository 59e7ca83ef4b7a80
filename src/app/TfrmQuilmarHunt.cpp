// The Hunt command: the phase dialog, the window's side of a hunt (the lock, the animation,
// the progress bar and the status bar, the presentation of the group pages, the end that
// shows the results) and Stop; the hunt driver and its phases do the model's side, the very
// ones the command-line hunt runs. And the Hints page, which every hunt ends on rebuilding.
#include "app/TfrmQuilmar.h"

#include "app/MainCommands.h"
#include "app/Prompter.h"
#include "app/TfrmScelta.h"
#include "controls/TAnimazione.h"
#include "controls/TPageControl.h"
#include "controls/TTabSet.h"
#include "hunt/HintPage.h"
#include "hunt/HuntDriver.h"
#include "views/GroupListView.h"
#include "views/HintsView.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>

#include <array>
#include <exception>
#include <optional>

namespace vorsetta {

namespace {

// The result pages, whose lists a hunt may leave half filled when a phase fails.
constexpr PageTag kResultPages[] = {PageTag::Temporary, PageTag::ZeroSize, PageTag::BrokenLinks,
                                    PageTag::SameName,  PageTag::Oldest,   PageTag::Greatest,
                                    PageTag::Duplicates};

TAnimazione::Clip clipOf(HuntAnimation animation) {
    return animation == HuntAnimation::FindFile ? TAnimazione::Clip::FindFile
                                                : TAnimazione::Clip::FindFolder;
}

} // namespace

void TfrmQuilmar::btnHuntClick() {
    // Also reached by Ctrl+U and from tests: the command's state is the rule, and a scan and
    // a hunt keep it off while they run, so no hunt ever starts on a model being rebuilt.
    if (!commands_->button(Command::Hunt)->isEnabled() || workspace_.FScanning ||
        workspace_.FHunting)
        return;
    frmScelta_->FormShow();
    if (prompter_.execDialog(*frmScelta_) == QDialog::Accepted)
        Hunt();
}

void TfrmQuilmar::btnStopClick() {
    workspace_.StopRequested = true;
}

void TfrmQuilmar::Hunt() {
    // The driver takes the start time and clears StopRequested; the hints have no tab
    // selected, so that selecting tab 0 at the end rebuilds them.
    hintsView_->tabs().setTabIndex(-1);
    workspace_.FHunting = true;
    lockForHunt();
    arrangeGroupLists();
    barProgress_->setValue(0);
    barProgress_->show();
    // The locked window and the animation are on the screen before the first phase begins.
    pump_.pump();

    HuntDriver driver(huntPhases_());
    std::optional<QString> failure;
    try {
        driver.run(workspace_, [this](const HuntStatus& status) { showHuntStatus(status, false); });
        showHuntStatus(driver.status(), true);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        // The phase that failed may have emptied its lists and filled them in part: the
        // views take them as they are. What the phases before it filled stays.
        for (const PageTag tag : kResultPages) {
            workspace_.notifyRefilled(*workspace_.reportList(tag));
            if (const GroupList* lines = workspace_.groupList(tag))
                workspace_.notifyRefilled(*lines);
        }
        setStatus(1, *failure);
        setStatus(2, {});
        prompter_.error(*failure);
    }
    workspace_.FHunting = false;
    // The duplicate counts and sizes of the folders have changed: the chart on show is
    // drawn again at its next visit.
    workspace_.FChartsStale = true;
    // The page change at the end shows the selected directory's totals in the status bar;
    // the hunt's own closing lines (the duplicate summary, the elapsed time) are what the
    // user is to read, so they are put back after it.
    const std::array<QString, 3> closing{statusText(0), statusText(1), statusText(2)};
    unlockAfterHunt();
    for (int panel = 0; panel < 3; ++panel)
        setStatus(panel, closing[static_cast<std::size_t>(panel)]);
    if (closePending_) {
        closePending_ = false;
        close();
    }
}

void TfrmQuilmar::lockForHunt() {
    // Only Stop, Exit (and the other menu items that start nothing) and the window stay
    // usable; the tree takes no input, so no mark changes while the duplicate search reads
    // the marks on its worker threads.
    lockCommands(true);
    commands_->enable(Command::Stop, true);
    treSpace_->setEnabled(false);
    pagQVR_->hide();
    huntStep_.clear();
    huntClip_ = HuntAnimation::FindFolder;
    Animazione_->play(clipOf(huntClip_));
    Animazione_->show();
}

void TfrmQuilmar::arrangeGroupLists() {
    // The presentation the option asks for fills the page; the other keeps its rows, unseen.
    const bool oldStyle = workspace_.Options.OldStyleList;
    for (const PageTag tag : {PageTag::Duplicates, PageTag::SameName}) {
        const Page* page = pageOf(tag);
        page->List->setVisible(!oldStyle);
        if (page->Group != nullptr)
            page->Group->setVisible(oldStyle);
    }
}

void TfrmQuilmar::showHuntStatus(const HuntStatus& status, bool force) {
    // A new step is shown at once; within a step the window catches up when the pump is due,
    // so that a hunt of a million files does not spend its time drawing its progress.
    const bool newStep = status.Panels[1] != huntStep_;
    if (!force && !newStep && !pump_.due())
        return;
    huntStep_ = status.Panels[1];
    for (int panel = 0; panel < 3; ++panel)
        setStatus(panel, QString::fromUtf8(status.Panels[static_cast<std::size_t>(panel)]));
    barProgress_->setValue(status.Progress);
    if (status.Animation != HuntAnimation::None && status.Animation != huntClip_) {
        huntClip_ = status.Animation;
        Animazione_->play(clipOf(huntClip_));
    }
    if (!force)
        pump_.pump();
}

void TfrmQuilmar::unlockAfterHunt() {
    commands_->enable(Command::Stop, false);
    lockCommands(false);
    barProgress_->hide();
    workspace_.showPage(PageTag::Hints);
    treSpace_->setEnabled(true);
    LastDetailNode = nullptr;
    setActivePage(PageTag::Files);
    pagQVRChange();
    Animazione_->hide();
    Animazione_->stop();
    pagQVR_->show();
    hintsView_->tabs().setTabIndex(0);
    QApplication::beep();
}

void TfrmQuilmar::tbsHintsChange(int newTab) {
    if (newTab < 0 || newTab >= HintPage::kTabCount)
        return;
    hintsView_->showPage(
        HintPage::build(workspace_.Model, newTab, workspace_.Locale, HintPage::localToday()));
}

} // namespace vorsetta
