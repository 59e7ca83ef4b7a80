#pragma once

#include "app/Command.h"
#include "app/EventPump.h"
#include "hunt/HuntDriver.h"
#include "hunt/HuntStatus.h"
#include "platform/UserLocale.h"
#include "settings/Settings.h"
#include "workspace/PageTag.h"
#include "workspace/WorkspaceObserver.h"

#include <QDesktopServices>
#include <QFont>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPrinter;
class QProgressBar;
class QToolBar;

namespace vorsetta {

struct ActedList;
class ChartsPage;
class DriveScanner;
class FileListModel;
class FileOperations;
class GroupList;
class GroupListView;
class HelpWindow;
class HintsView;
struct ItemMenuHost;
class MainCommands;
class MousePanel;
class Prompter;
class ReportList;
class SaveDialog;
class SpaceTreeModel;
class TAboutBox;
class TAnimazione;
class TEnhListView;
class TfrmPopList;
class TfrmScelta;
class THETreeView;
class TMSOfficeCaption;
class TPageControl;
class TfrmOptions;
class Workspace;
struct HintPage;
struct ScanStatus;
struct TDirInfo;

// The main window: the tool bar and menus, the directory tree on the left, the splitter and
// the pages on the right, the status bar. It holds no state of the program's own beyond
// what the window needs (placement, fonts, the splitter): the model, the lists and the
// option flags are the workspace's, passed in. Every message and question goes through the
// prompter.
//
// The window is split by concern over several files: this header and TfrmQuilmar.cpp
// (layout and start-up), TfrmQuilmarFrame.cpp (page change, command state, splitter, size,
// close), TfrmQuilmarScan.cpp (the Scan command), TfrmQuilmarHunt.cpp (the Hunt and Stop
// commands and the Hints page), TfrmQuilmarGroups.cpp (the group lists and the pop-up of a
// duplicate's copies), TfrmQuilmarTree.cpp (the tree and the Files page),
// TfrmQuilmarCharts.cpp (the Charts page, whose work is ChartsPage's), TfrmQuilmarReports.cpp
// (Save List and Print), TfrmQuilmarFileOps.cpp (marking, deleting, archiving, moving,
// renaming and opening files).
class TfrmQuilmar : public QMainWindow, private WorkspaceObserver {
    Q_OBJECT
public:
    // What start-up needs besides the workspace: the settings file, and the folders named on
    // the command line, which take the place of the drive list (each a root of its own,
    // ticked). Folders must be absolute and free of symbolic links.
    struct StartOptions {
        std::string SettingsPath = SettingsStore::defaultPath();
        std::vector<std::string> Folders;
        // The phases a hunt runs, in order: the standard ones but in tests.
        std::function<std::vector<std::unique_ptr<HuntPhase>>()> HuntPhases =
            &HuntDriver::standardPhases;
        // Opens a file with the desktop's opener; false when nothing could open it.
        std::function<bool(const QUrl&)> Opener = &QDesktopServices::openUrl;
    };

    // Builds the window and runs FormCreate.
    TfrmQuilmar(Workspace& workspace, Prompter& prompter, const UserLocale& locale,
                StartOptions options, QWidget* parent = nullptr);
    ~TfrmQuilmar() override;

    // Commands and handlers, public so that the tests drive the window as the user does.
    void btnScanClick();
    // Hunt: the phase dialog, then the hunt when it closes with OK. Does nothing while the
    // Hunt command is off (before the first scan, during a scan or a hunt).
    void btnHuntClick();
    // Runs one whole hunt with the phase flags, the window locked meanwhile.
    void Hunt();
    // Stop, from the tool button and from the menu item: the duplicate search ends at its
    // next pair of candidates.
    void btnStopClick();
    // The Hints page's tab set chose tab `newTab`: 0 to 2 rebuild that hint from the model,
    // any other value changes nothing.
    void tbsHintsChange(int newTab);
    // The click on a line of an old-style group list: the dates of its file in the status
    // bar. A line whose file has left the model changes nothing.
    void lstDoppiClick(GroupListView& list);
    // The double click on a group list: opens the selected line's file.
    void lstDoppiDblClick(GroupListView& list);
    // The click on a report list: when the first selected row is a duplicate, the pop-up
    // lists the other files of its group.
    void lsvFilesClick(TEnhListView& list);
    // Save List: the active page's list to a text file the user names (the hints as rich
    // text). Print: the print dialog, then the page's list, its chart or the hints.
    void mnuSaveListClick();
    void btnPrintClick();
    // A report list or an old-style group list saved or printed.
    void LsvSaveList(const ReportList& list);
    void LstSaveList(const GroupList& list);
    void LsvPrintList(const ReportList& list);
    void LstPrintList(const GroupList& list);
    void pagQVRChange();
    void treSpaceChange();
    void FillFiles();
    void pnlSplitMouseDown(Qt::MouseButton button, int x);
    void pnlSplitMouseMove(int x);
    void pnlSplitMouseUp(Qt::MouseButton button, int x);
    void pnlQuickSplitClick();
    // The icon of a node was clicked: its marks and those of its subtree flip.
    void treSpaceIconClick(TDirInfo& node);
    // The column click of every report list.
    void lsvZeroSizeColumnClick(FileListModel& list, int column);
    // Opens the help at the topic of `context`.
    void showHelp(int context);
    // Options: the options dialog, modally. About: the about box, beside the window.
    void btnOptionsClick();
    void btnAboutClick();

    // The font of group `group` (0 to 3: "Font-1" to "Font-4"), as its owner control has
    // it; setGroupFont gives `font` to the owner and every member of the group at once.
    [[nodiscard]] const QFont& groupFont(std::size_t group) const { return fonts_[group]; }
    void setGroupFont(std::size_t group, const QFont& font);
    // Shows or swallows the hints of every control, as the option ShowHints says.
    void applyShowHints();

    // File operations (TfrmQuilmarFileOps.cpp): the commands on the active page's list,
    void mnuMarkClick();
    void mnuDeleteClick();
    void btnArchiveClick(); // Archive and Restore alike
    void btnRenameClick();
    // the keys (Space marks, Delete deletes) and the mouse of the report lists,
    void lsvTemporaryKeyDown(TEnhListView& list, int key);
    void lsvMarkPress(TEnhListView& list, int row);
    void lsvContextMenu(TEnhListView& list, int row, QPoint global);
    void lsvFilesDblClick(TEnhListView& list);
    // and the tree: its Delete key, drops of rows onto its nodes, its context menu.
    void treSpaceKeyDown(int key);
    [[nodiscard]] bool treSpaceDragOver(const TDirInfo* node, const QObject* source) const;
    void treSpaceDragDrop(TDirInfo& node, QObject* source);
    void treSpaceContextMenu(const TDirInfo& node, QPoint global);

    [[nodiscard]] MainCommands& commands() const { return *commands_; }
    [[nodiscard]] QString statusText(int panel) const;
    [[nodiscard]] THETreeView& tree() const { return *treSpace_; }
    [[nodiscard]] SpaceTreeModel& treeModel() const { return *treeModel_; }
    [[nodiscard]] TPageControl& pages() const { return *pagQVR_; }
    [[nodiscard]] TEnhListView* fileList(PageTag tag) const;
    [[nodiscard]] FileListModel* fileModel(PageTag tag) const;
    [[nodiscard]] QWidget* pageWidget(PageTag tag) const;
    [[nodiscard]] PageTag activePage() const;
    [[nodiscard]] bool tabShown(PageTag tag) const;
    [[nodiscard]] int treePanelWidth() const { return treeWidth_; }
    [[nodiscard]] TDirInfo* selectedNode() const;
    [[nodiscard]] HelpWindow* helpWindow() const { return helpWindow_; }
    [[nodiscard]] TAnimazione& animation() const { return *Animazione_; }
    [[nodiscard]] QToolBar& toolBar() const { return *ToolBar1_; }
    [[nodiscard]] TfrmOptions& frmOptions() const { return *frmOptions_; }
    [[nodiscard]] TAboutBox& aboutBox() const { return *AboutBox_; }
    [[nodiscard]] ChartsPage& charts() const { return *charts_; }
    [[nodiscard]] HintsView& hints() const { return *hintsView_; }
    [[nodiscard]] SaveDialog& saveDialog() const { return *SaveDialog1_; }
    [[nodiscard]] QPrinter& printer() const { return *PrintDialog1_; }
    [[nodiscard]] TfrmScelta& phaseDialog() const { return *frmScelta_; }
    [[nodiscard]] TfrmPopList& popList() const { return *frmPopList_; }
    // The old-style group list of page `tag` (Duplicates, Same Name), or null.
    [[nodiscard]] GroupListView* groupView(PageTag tag) const;
    [[nodiscard]] QProgressBar& progressBar() const { return *barProgress_; }

    // The width of the page area, as the window's client width less the tree and the
    // splitter.
    [[nodiscard]] int pageAreaWidth() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Swallows the hints of every control while the options say not to show them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Page {
        PageTag Tag;
        QWidget* Widget = nullptr;
        TEnhListView* List = nullptr;
        FileListModel* Model = nullptr;
        // The old-style group list of the Duplicates and Same Name pages, shown in place of
        // the report list when OldStyleList is set; null on the other pages.
        GroupListView* Group = nullptr;
        int HelpContext = 0;
    };

    // Layout (TfrmQuilmar.cpp).
    void buildLayout();
    void buildPages();
    void buildStatusBar();
    void FormCreate();
    void readStartupSettings();
    void buildDriveList();
    void applyFonts();
    void runCommand(Command command);

    // Frame (TfrmQuilmarFrame.cpp).
    void setCommandState(PageTag tag);
    void setTreePanelWidth(int width);
    void snapTreePanel();
    bool FormCloseQuery();
    [[nodiscard]] Page* pageOf(PageTag tag);
    [[nodiscard]] const Page* pageOf(PageTag tag) const;
    void showTab(PageTag tag, bool shown);
    void setActivePage(PageTag tag);
    void helpForFocus();
    // The commands a scan or a hunt must not run beside: off while one runs, on again
    // (Restore, which follows the page, aside) when it is over.
    void lockCommands(bool locked);

    // Scan (TfrmQuilmarScan.cpp).
    void showScanStatus(const ScanStatus& status);
    void setStatus(int panel, const QString& text);
    void lockForScan();
    void unlockAfterScan();

    // Hunt (TfrmQuilmarHunt.cpp).
    void lockForHunt();
    void arrangeGroupLists();
    void showHuntStatus(const HuntStatus& status, bool force);
    void unlockAfterHunt();

    // Save List and Print (TfrmQuilmarReports.cpp).
    void buildReports();
    // The old-style group list page `tag` shows, or null where it shows its report list.
    [[nodiscard]] const GroupList* shownGroupList(PageTag tag) const;
    // The hint the Hints page shows, as its two text boxes have it.
    [[nodiscard]] HintPage shownHintPage() const;
    // Runs the save dialog for a text file and writes `text()` to the file chosen.
    void saveAsText(const std::function<std::string()>& text);
    void printLines(const std::vector<std::string>& lines);
    void reportPrintError(const std::optional<QString>& error);

    // Tree and Files page (TfrmQuilmarTree.cpp).
    void showNodeStatus(const TDirInfo& node);
    // The tree's sort and column widths as the settings keep them.
    void restoreTreeColumns(const TreeColumnSettings& stored);
    [[nodiscard]] TreeColumnSettings treeColumns() const;

    // Charts page (TfrmQuilmarCharts.cpp).
    void buildChartsPage();
    void selectNode(const TDirInfo& node);

    // File operations (TfrmQuilmarFileOps.cpp).
    [[nodiscard]] Page* pageOfList(const TEnhListView& list);
    // The list the commands act on: the presentation page `tag` shows.
    [[nodiscard]] ActedList actedList(PageTag tag);
    // Opens a file or folder with the desktop's opener, or says that nothing could.
    void openPath(const std::string& path);
    [[nodiscard]] ItemMenuHost itemMenuHost();
    void connectFileList(TEnhListView& list);
    void connectTreeOperations();
    // The tree's nodes follow the ones the file operations add and remove.
    void followTree(const WorkspaceChange& change);

    // The tabs of the result pages follow the pages the workspace shows.
    void workspaceChanged(const WorkspaceChange& change) override;

    // The width the close stores for the tree: the one the user chose.
    [[nodiscard]] int storedTreeWidth() const;

    // The splitter's width, and the tree's width where nothing else gives one.
    static constexpr int kSplitWidth = 6;
    // The window is never smaller than this.
    static constexpr QSize kMinWindowSize{560, 326};
    static constexpr int kDefaultTreeWidth = 150;

    Workspace& workspace_;
    Prompter& prompter_;
    const UserLocale& locale_;
    Settings settings_;
    std::vector<std::string> folders_;
    std::function<std::vector<std::unique_ptr<HuntPhase>>()> huntPhases_;
    std::function<bool(const QUrl&)> opener_;

    // Controls, by their names in the layout.
    TMSOfficeCaption* MSOfficeCaption1_ = nullptr;
    QToolBar* ToolBar1_ = nullptr;
    MainCommands* commands_ = nullptr;
    std::array<QLabel*, 3> panels_{};
    QWidget* pnlSpace_ = nullptr;
    THETreeView* treSpace_ = nullptr;
    SpaceTreeModel* treeModel_ = nullptr;
    QProgressBar* barProgress_ = nullptr;
    MousePanel* pnlSplit_ = nullptr;
    MousePanel* pnlQuickSplit_ = nullptr;
    QWidget* Panel2_ = nullptr;
    QLabel* lblStartHint_ = nullptr;
    TAnimazione* Animazione_ = nullptr;
    TPageControl* pagQVR_ = nullptr;
    std::vector<Page> pages_;
    ChartsPage* charts_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    TAboutBox* AboutBox_ = nullptr;
    TfrmOptions* frmOptions_ = nullptr;
    HintsView* hintsView_ = nullptr;
    TfrmScelta* frmScelta_ = nullptr;
    TfrmPopList* frmPopList_ = nullptr;
    std::unique_ptr<SaveDialog> SaveDialog1_;
    // The printer the print dialog sets up, kept with its settings from one print to the next.
    std::unique_ptr<QPrinter> PrintDialog1_;
    std::unique_ptr<FileOperations> fileOps_;

    // The four font groups: the fixed-size list font, the other list font, the tab font and
    // the status bar font ("Font-1" to "Font-4").
    std::array<QFont, 4> fonts_;

    int treeWidth_ = kDefaultTreeWidth;
    bool FSplitDragging = false;
    int FSplitStartX = 0;
    int FSavedTreeWidth = 0;
    // The tree's width as the user last set it (start-up, splitter, quick-split toggle),
    // which a small window may narrow for a while; and whether the toggle collapsed it.
    int chosenTreeWidth_ = kDefaultTreeWidth;
    bool collapsedByToggle_ = false;
    // The node whose details the last page change showed; none after a scan or a hunt.
    const TDirInfo* LastDetailNode = nullptr;
    // A close asked for while a scan or a hunt ran; the window closes once it is over.
    bool closePending_ = false;
    DriveScanner* scanner_ = nullptr; // while a scan runs
    // The step the scan last showed; a new step is shown at once, whatever the pump's pace.
    std::string scanActivity_;
    // The step and the animation the hunt last showed.
    std::string huntStep_;
    HuntAnimation huntClip_ = HuntAnimation::None;
    EventPump pump_;
};

} // namespace vorsetta
