// The frame of the main window: the page change and the command state it sets, the
// splitter and the quick-split toggle, the window's size, and closing.
#include "app/TfrmQuilmar.h"

#include "app/ChartsPage.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/Prompter.h"
#include "app/TAboutBox.h"
#include "controls/TPageControl.h"
#include "model/TDirInfo.h"
#include "platform/NumberMask.h"
#include "scan/DriveScanner.h"
#include "views/SpaceTreeModel.h"
#include "views/THETreeView.h"
#include "workspace/Workspace.h"

#include <QCloseEvent>
#include <QLayout>
#include <QSignalBlocker>
#include <QToolBar>

#include <exception>

namespace vorsetta {

namespace {

constexpr int kMinPageArea = 350;
constexpr int kPageControlContext = 120;

} // namespace

void TfrmQuilmar::pagQVRChange() {
    charts_->pageChanged();
    TDirInfo* selected = selectedNode();
    if (selected != LastDetailNode) {
        LastDetailNode = selected;
        treSpaceChange();
    }
    setCommandState(activePage());
}

void TfrmQuilmar::setCommandState(PageTag tag) {
    const bool files = tag == PageTag::Files;
    const bool charts = tag == PageTag::Charts;
    const bool hints = tag == PageTag::Hints;
    const bool result = !files && !charts && !hints;
    const TDirInfo* selected = selectedNode();
    const bool inArchive = selected != nullptr && selected->IsArchive;

    commands_->enableButton(Command::Mark, files || result);
    commands_->enableButton(Command::Delete, files || result);
    commands_->enableButton(Command::Archive, files ? !inArchive : result);
    commands_->enableButton(Command::Rename, files ? !inArchive : result);
    commands_->enableButton(Command::Restore, files && inArchive);
    commands_->enableButton(Command::Print, true);
    commands_->enableButton(Command::List, !charts);
    commands_->enableMenuItem(Command::Mark, files || result);
    commands_->enableMenuItem(Command::Delete, files || result);
    commands_->enableMenuItem(Command::Archive, files || result);
    commands_->enableMenuItem(Command::List, !charts);
    commands_->enableMenuItem(Command::Print, true);
}

void TfrmQuilmar::lockCommands(bool locked) {
    for (const Command command :
         {Command::Hunt, Command::Scan, Command::Mark, Command::Delete, Command::Archive,
          Command::Rename, Command::Restore, Command::Print, Command::List, Command::Options}) {
        if (!locked && command == Command::Restore)
            continue; // the page change sets it for the selected directory
        commands_->enable(command, !locked);
    }
}

TfrmQuilmar::Page* TfrmQuilmar::pageOf(PageTag tag) {
    for (Page& page : pages_) {
        if (page.Tag == tag)
            return &page;
    }
    return nullptr;
}

const TfrmQuilmar::Page* TfrmQuilmar::pageOf(PageTag tag) const {
    return const_cast<TfrmQuilmar*>(this)->pageOf(tag);
}

PageTag TfrmQuilmar::activePage() const {
    const int index = pagQVR_->currentIndex();
    return index >= 0 ? pages_[static_cast<std::size_t>(index)].Tag : PageTag::Files;
}

bool TfrmQuilmar::tabShown(PageTag tag) const {
    const Page* page = pageOf(tag);
    return page != nullptr && pagQVR_->isTabVisible(pagQVR_->indexOf(page->Widget));
}

void TfrmQuilmar::showTab(PageTag tag, bool shown) {
    // The window sets pages itself at these moments; that is no page change of the user's.
    const QSignalBlocker quiet(pagQVR_);
    pagQVR_->setTabVisible(pagQVR_->indexOf(pageOf(tag)->Widget), shown);
}

void TfrmQuilmar::setActivePage(PageTag tag) {
    const QSignalBlocker quiet(pagQVR_);
    pagQVR_->setCurrentWidget(pageOf(tag)->Widget);
}

TDirInfo* TfrmQuilmar::selectedNode() const {
    return SpaceTreeModel::nodeOf(treSpace_->currentIndex());
}

int TfrmQuilmar::pageAreaWidth() const {
    return width() - treeWidth_ - kSplitWidth;
}

void TfrmQuilmar::setTreePanelWidth(int width) {
    treeWidth_ = std::max(0, width);
    pnlSpace_->setFixedWidth(treeWidth_);
    // Laid out at once, so that the splitter already stands at its new place when the next
    // mouse move is measured from it.
    if (QLayout* layout = centralWidget()->layout())
        layout->activate();
}

void TfrmQuilmar::snapTreePanel() {
    if (pageAreaWidth() < kMinPageArea)
        setTreePanelWidth(width() - kMinPageArea);
}

void TfrmQuilmar::pnlSplitMouseDown(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton)
        return;
    FSplitDragging = true;
    FSplitStartX = x;
}

void TfrmQuilmar::pnlSplitMouseMove(int x) {
    // The splitter moves with the panel, so each move adds only the new offset.
    if (FSplitDragging)
        setTreePanelWidth(treeWidth_ + x - FSplitStartX);
}

void TfrmQuilmar::pnlSplitMouseUp(Qt::MouseButton button, int /*x*/) {
    if (button != Qt::LeftButton)
        return;
    FSplitDragging = false;
    snapTreePanel();
    chosenTreeWidth_ = treeWidth_;
    collapsedByToggle_ = false;
}

void TfrmQuilmar::pnlQuickSplitClick() {
    if (treeWidth_ != 0) {
        FSavedTreeWidth = treeWidth_;
        setTreePanelWidth(0);
        collapsedByToggle_ = true;
    } else {
        // A tree that was already collapsed at start-up has no width to come back to.
        setTreePanelWidth(FSavedTreeWidth != 0 ? FSavedTreeWidth : kDefaultTreeWidth);
        collapsedByToggle_ = false;
    }
    chosenTreeWidth_ = treeWidth_;
    ToolBar1_->setHidden(!ToolBar1_->isHidden());
}

int TfrmQuilmar::storedTreeWidth() const {
    // Only the quick-split toggle stores a collapsed tree; a tree dragged shut starts with
    // the width the toggle would give it back.
    if (chosenTreeWidth_ != 0 || collapsedByToggle_)
        return chosenTreeWidth_;
    return FSavedTreeWidth != 0 ? FSavedTreeWidth : kDefaultTreeWidth;
}

void TfrmQuilmar::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The minimum size is a hint that a window manager may ignore: the window holds to it
    // itself.
    const QSize least = event->size().expandedTo(kMinWindowSize);
    if (least != event->size()) {
        resize(least);
        return;
    }
    // The tree takes the width the user gave it, as far as the pages leave room: a window
    // made small narrows it, and growing again gives the width back.
    setTreePanelWidth(chosenTreeWidth_);
    snapTreePanel();
}

void TfrmQuilmar::closeEvent(QCloseEvent* event) {
    if (workspace_.FScanning || workspace_.FHunting) {
        // The scan or the hunt is still using the window; it closes it when it is done. A
        // hunt is asked to stop, so that its duplicate search ends early.
        closePending_ = true;
        if (workspace_.FHunting)
            btnStopClick();
        // A scan's walk ends at once; the window then closes with what was scanned.
        if (scanner_ != nullptr)
            scanner_->stop();
        event->ignore();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The windows beside this one go with it, or they would keep the program running.
    if (helpWindow_ != nullptr)
        helpWindow_->close();
    AboutBox_->close();
    event->accept();
}

bool TfrmQuilmar::FormCloseQuery() {
    const WindowPlacement placement{x(), y(), width(), height(), storedTreeWidth()};
    std::optional<std::int64_t> total;
    try {
        // First, so that a failure stores nothing: the rescued total is added only once.
        settings_.writeTreeColumns(treeColumns());
        total = settings_.writeClose(placement, workspace_.FRescuedBytes);
    } catch (const std::exception& failure) {
        prompter_.error(QString::fromUtf8(failure.what()));
        return false;
    }
    if (total) {
        const auto wholeNumber = [this](double value) {
            return QString::fromUtf8(formatWithMask(value, "0", locale_));
        };
        prompter_.message(QStringLiteral("You rescued ") +
                          wholeNumber(static_cast<double>(workspace_.FRescuedBytes) / 1024) +
                          QStringLiteral(" KBytes in this session, ") +
                          wholeNumber(static_cast<double>(*total) / 1024) +
                          QStringLiteral("MB total. Bye !"));
    }
    return true;
}

void TfrmQuilmar::helpForFocus() {
    for (const QWidget* widget = focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (widget == pagQVR_) {
            const int context = pageOf(activePage())->HelpContext;
            showHelp(context != 0 ? context : kPageControlContext);
            return;
        }
    }
    showHelp(HelpWindow::kMainWindowContext);
}

void TfrmQuilmar::workspaceChanged(const WorkspaceChange& change) {
    followTree(change);
    if (change.What == WorkspaceChange::ModelReleased ||
        change.What == WorkspaceChange::NodeRemoving)
        charts_->nodesReleased();
    if (change.What != WorkspaceChange::PagesShown)
        return;
    for (const Page& page : pages_) {
        if (page.Tag != PageTag::Files && page.Tag != PageTag::Charts)
            showTab(page.Tag, workspace_.pageShown(page.Tag));
    }
}

bool TfrmQuilmar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vorsetta
