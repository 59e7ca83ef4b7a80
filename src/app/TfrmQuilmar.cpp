/*
 * Builds the main window, brings it to its start-up state and then routes commands, fonts and
 * status texts to its controls. The constructor lays out the controls first, lets FormCreate set
 * them from the settings file and from the drives or named folders, and makes the dialogs after
 * that. Later, control enters mainly through runCommand, which hands a menu or tool bar command to
 * its handler. The vector pages_, filled once from the kPages table, is what the font changes, the
 * hiding of tabs and the page accessors work from. The window observes the workspace from the end
 * of its construction until its destructor starts.
 */
#include "app/TfrmQuilmar.h"

#include "app/AccessibleNames.h"
#include "app/ChartsPage.h"
#include "app/HelpWindow.h"
#include "app/HintStyle.h"
#include "app/MainCommands.h"
#include "app/Prompter.h"
#include "app/SaveDialog.h"
#include "app/StoredFonts.h"
#include "app/TAboutBox.h"
#include "app/TfrmOptions.h"
#include "app/TfrmScelta.h"
#include "controls/MousePanel.h"
#include "controls/TAnimazione.h"
#include "controls/TMSOfficeCaption.h"
#include "controls/TPageControl.h"
#include "controls/TTabSet.h"
#include "fileops/FileOperations.h"
#include "platform/DriveList.h"
#include "platform/MountTable.h"
#include "platform/ShellFolders.h"
#include "platform/TemporaryFolders.h"
#include "scan/DriveNodes.h"
#include "views/FileListModel.h"
#include "views/GroupListView.h"
#include "views/HintsView.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "views/TfrmPopList.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorsetta {

namespace {

constexpr QSize kQuickSplitSize{6, 25};
constexpr int kProgressHeight = 16;

// The fixed part of a page, from which buildPages makes a Page with its widgets. A row with a List
// name needs a report list in the workspace for its Tag, as buildPages dereferences that list
// unchecked.
struct PageRow {
    PageTag Tag;
    const char* Name;
    int HelpContext;
    const char* List; // the report list on the page, or null
};

// The pages of the page control, in tab order.
constexpr PageRow kPages[] = {
    {PageTag::Files, "tabFiles", 0, "lsvFiles"},
    {PageTag::Charts, "tabChart", 0, nullptr},
    {PageTag::Duplicates, "tabDoppi", 0, "lsvDoppi"},
    {PageTag::SameName, "tabSameName", 160, "lsvSameName"},
    {PageTag::ZeroSize, "tabZeroSize", 180, "lsvZeroSize"},
    {PageTag::Temporary, "tabTemporary", 150, "lsvTemporary"},
    {PageTag::BrokenLinks, "tabLink", 190, "lsvLink"},
    {PageTag::Oldest, "tabOldest", 170, "lsvOldest"},
    {PageTag::Greatest, "tabGreatest", 0, "lsvGreatest"},
    {PageTag::Hints, "tabHints", 0, nullptr},
};

} // namespace

// The workspace, the prompter and the locale are kept by reference and must outlive the window.
// The settings path, the folders and the two functions are moved out of `options`, so the body
// must read them from the members.
TfrmQuilmar::TfrmQuilmar(Workspace& workspace, Prompter& prompter, const UserLocale& locale,
                         StartOptions options, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), prompter_(prompter), locale_(locale),
      settings_(std::move(options.SettingsPath)), folders_(std::move(options.Folders)),
      huntPhases_(std::move(options.HuntPhases)), opener_(std::move(options.Opener)),
      fileOps_(std::make_unique<FileOperations>(
          workspace, prompter, FreedesktopTrash(FreedesktopTrash::defaultHomeTrash()))) {
    setObjectName(QStringLiteral("frmQuilmar"));
    setMinimumSize(kMinWindowSize);
    buildReports();
    workspace_.Locale = locale_;
    buildLayout();
    // Needs the finished layout: it uses pages_, panels_, commands_ and treeModel_ without null
    // checks. It also loads the fonts and the option flags, so the options dialog made below finds
    // them in place.
    FormCreate();
    // The dialogs of the window, made once and kept to the end of the run.
    AboutBox_ = new TAboutBox(this);
    connect(AboutBox_, &TAboutBox::helpRequested, this, &TfrmQuilmar::showHelp);
    frmScelta_ = new TfrmScelta(workspace_.Phases, settings_, prompter_, this);
    connect(frmScelta_, &TfrmScelta::helpRequested, this, &TfrmQuilmar::showHelp);
    frmOptions_ = new TfrmOptions(*this, workspace_, prompter_, settings_);
    frmPopList_ = new TfrmPopList(this);
    nameForAssistiveTechnology(*this);
    // Comes last, so that no workspace change is reported to a window that is still being put
    // together; what FormCreate changes above is not reported to it either.
    workspace_.addObserver(*this);
}

// The workspace and the application both hold a pointer to this window and may outlive it.
// Removing the event filter does nothing when the hints are on and none is installed.
TfrmQuilmar::~TfrmQuilmar() {
    workspace_.removeObserver(*this);
    qApp->removeEventFilter(this);
}

// Builds from the top down: caption and menu, tool bar, then the client row of tree, splitter and
// page area, then the status bar. It only makes and connects controls; their start-up contents
// come from FormCreate.
void TfrmQuilmar::buildLayout() {
    // The caption band sits above the menu bar, where a title bar would be.
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    MSOfficeCaption1_ = new TMSOfficeCaption(top);
    MSOfficeCaption1_->setObjectName(QStringLiteral("MSOfficeCaption1"));
    MSOfficeCaption1_->setCompanyText(QStringLiteral(" Brennick"));
    auto* menu = new QMenuBar(top);
    menu->setObjectName(QStringLiteral("MainMenu"));
    topLayout->addWidget(MSOfficeCaption1_);
    topLayout->addWidget(menu);
    // The main window has one slot for a menu, so the caption band and the menu bar go into it
    // together as one widget.
    setMenuWidget(top);

    ToolBar1_ = new QToolBar(this);
    ToolBar1_->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1_->setMovable(false);
    ToolBar1_->setFloatable(false);
    // The main window's context menu lists the toggle action of each tool bar; hiding the action
    // keeps the user from switching this bar off there.
    ToolBar1_->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1_);
    commands_ = new MainCommands(*ToolBar1_, *menu, this);
    for (QAction* action : ToolBar1_->actions()) {
        if (QWidget* button = ToolBar1_->widgetForAction(action))
            button->setToolTipDuration(HintStyle::kShowMs);
    }
    connect(commands_, &MainCommands::triggered, this, &TfrmQuilmar::runCommand);

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pnlSpace_ = new QWidget(client);
    pnlSpace_->setObjectName(QStringLiteral("pnlSpace"));
    auto* space = new QVBoxLayout(pnlSpace_);
    space->setContentsMargins(0, 0, 0, 0);
    space->setSpacing(0);
    treSpace_ = new THETreeView(pnlSpace_);
    treSpace_->setObjectName(QStringLiteral("treSpace"));
    treeModel_ = new SpaceTreeModel(workspace_.Model, locale_, this);
    treSpace_->setModel(treeModel_);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and lose this connection.
    connect(treSpace_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { treSpaceChange(); });
    connect(treSpace_, &THETreeView::iconClicked, this, [this](const QModelIndex& index) {
        if (TDirInfo* node = SpaceTreeModel::nodeOf(index))
            treSpaceIconClick(*node);
    });
    connectTreeOperations();
    barProgress_ = new QProgressBar(pnlSpace_);
    barProgress_->setObjectName(QStringLiteral("barProgress"));
    barProgress_->setRange(0, 100);
    barProgress_->setFixedHeight(kProgressHeight);
    barProgress_->setTextVisible(false);
    barProgress_->hide();
    space->addWidget(treSpace_);
    space->addWidget(barProgress_);

    pnlSplit_ = new MousePanel(palette().color(QPalette::Window), client);
    pnlSplit_->setObjectName(QStringLiteral("pnlSplit"));
    pnlSplit_->setFixedWidth(kSplitWidth);
    pnlSplit_->setCursor(Qt::SizeHorCursor);
    connect(pnlSplit_, &MousePanel::mouseDown, this, &TfrmQuilmar::pnlSplitMouseDown);
    connect(pnlSplit_, &MousePanel::mouseMove, this, &TfrmQuilmar::pnlSplitMouseMove);
    connect(pnlSplit_, &MousePanel::mouseUp, this, &TfrmQuilmar::pnlSplitMouseUp);
    pnlQuickSplit_ = new MousePanel(QColor(255, 0, 0), pnlSplit_);
    pnlQuickSplit_->setObjectName(QStringLiteral("pnlQuickSplit"));
    // The splitter has no layout, so its child is placed by hand. At 6 by 25 pixels it fills the
    // whole width of the splitter (kSplitWidth is 6) at the top, and the part below it is left for
    // dragging. As a child widget it gets the mouse there instead of the splitter.
    pnlQuickSplit_->setGeometry(QRect(QPoint(0, 0), kQuickSplitSize));
    pnlQuickSplit_->setCursor(Qt::UpArrowCursor);
    connect(pnlQuickSplit_, &MousePanel::clicked, this, &TfrmQuilmar::pnlQuickSplitClick);

    Panel2_ = new QWidget(client);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* pageArea = new QVBoxLayout(Panel2_);
    pageArea->setContentsMargins(0, 0, 0, 0);
    Animazione_ = new TAnimazione(Panel2_);
    Animazione_->setObjectName(QStringLiteral("Animazione"));
    Animazione_->hide();
    pagQVR_ = new TPageControl(Panel2_);
    pagQVR_->setObjectName(QStringLiteral("pagQVR"));
    // Until the first scan the page area has no pages to show; it says what to do.
    lblStartHint_ =
        new QLabel(QStringLiteral("Tick the drives or folders to scan, then click Scan"), Panel2_);
    lblStartHint_->setObjectName(QStringLiteral("lblStartHint"));
    lblStartHint_->setAlignment(Qt::AlignCenter);
    lblStartHint_->setWordWrap(true);
    pageArea->addWidget(lblStartHint_);
    pageArea->addWidget(Animazione_);
    pageArea->addWidget(pagQVR_);
    buildPages();
    // Connected only after buildPages, so that a change of the current tab while tabs are being
    // added does not run pagQVRChange on half-built pages.
    connect(pagQVR_, &TPageControl::currentChanged, this, [this] { pagQVRChange(); });

    row->addWidget(pnlSpace_);
    row->addWidget(pnlSplit_);
    // Only the page area has a stretch factor, so it takes the room a wider window gives, while
    // the tree panel keeps its width.
    row->addWidget(Panel2_, 1);
    setCentralWidget(client);
    buildStatusBar();

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfrmQuilmar::helpForFocus);
}

// Makes one tab for each row of kPages: a report list with its model where the row names one, and
// a group list where the workspace has one. `page` is a local that is copied into pages_ at the
// end of each turn, so the lambdas capture the list and model pointers by value and never `page`
// itself.
void TfrmQuilmar::buildPages() {
    for (const PageRow& row : kPages) {
        Page page;
        page.Tag = row.Tag;
        page.HelpContext = row.HelpContext;
        page.Widget = new QWidget(pagQVR_);
        page.Widget->setObjectName(QString::fromLatin1(row.Name));
        auto* layout = new QVBoxLayout(page.Widget);
        layout->setContentsMargins(0, 0, 0, 0);
        if (row.List != nullptr) {
            FileListModel::Columns columns;
            columns.Path = row.Tag != PageTag::Files;
            if (row.Tag == PageTag::Duplicates) {
                // The duplicates list draws its rows by groups instead.
                columns.Dimension = QStringLiteral(" Dimension");
                columns.BlueDuplicates = false;
                columns.GroupShading = true;
            }
            page.Model = new FileListModel(workspace_, *workspace_.reportList(row.Tag), columns,
                                           locale_, this);
            // Sorting and measuring a big list go on beside the pump: the window is
            // repainted, but takes no input until the rows are in place. The work has a
            // thread of its own, so a turn of the event loop every few milliseconds costs it
            // nothing. A hunt measures its lists with the window locked: there the input is
            // taken, so that Stop can be pressed.
            page.Model->setPump([this] {
                pump_.pump(workspace_.FHunting ? QEventLoop::AllEvents
                                               : QEventLoop::ExcludeUserInputEvents);
            });
            page.List = new TEnhListView(page.Widget);
            page.List->setObjectName(QString::fromLatin1(row.List));
            page.List->setFileModel(page.Model);
            connect(
                page.List, &TEnhListView::columnClicked, this,
                [this, model = page.Model](int column) { lsvZeroSizeColumnClick(*model, column); });
            connect(page.List, &TEnhListView::clicked, this,
                    [this, list = page.List] { lsvFilesClick(*list); });
            page.List->setDragSource(row.Tag != PageTag::BrokenLinks);
            connectFileList(*page.List);
            layout->addWidget(page.List);
        }
        if (workspace_.groupList(row.Tag) != nullptr) {
            // Shown in place of the report list by the hunts that ask for old-style lists.
            page.Group = new GroupListView(workspace_, row.Tag, page.Widget);
            // A hidden widget takes no room in a layout, so the report list fills the page until
            // the two are swapped.
            page.Group->hide();
            connect(page.Group, &GroupListView::lineClicked, this,
                    [this, list = page.Group] { lstDoppiClick(*list); });
            connect(page.Group, &GroupListView::doubleClicked, this,
                    [this, list = page.Group] { lstDoppiDblClick(*list); });
            layout->addWidget(page.Group);
        }
        if (row.Tag == PageTag::Hints) {
            hintsView_ = new HintsView(page.Widget);
            hintsView_->setObjectName(QStringLiteral("HintsView"));
            connect(&hintsView_->tabs(), &TTabSet::tabChanged, this, &TfrmQuilmar::tbsHintsChange);
            layout->addWidget(hintsView_);
        }
        pagQVR_->addTab(page.Widget, QString::fromUtf8(pageCaption(row.Tag)));
        pages_.push_back(page);
    }
    // The loop leaves the Charts page an empty widget, since its row names no list. This must run
    // before applyFonts, which uses charts_ without a null check.
    buildChartsPage();
}

// Three panels: two of fixed width, 70 and 300 pixels, and a last one that takes the rest of the
// bar.
void TfrmQuilmar::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // By default a label guesses whether its text is rich text; a file name that holds
        // something like <b> would then be shown as markup instead of as it is spelled.
        label->setTextFormat(Qt::PlainText);
        panels_[i] = label;
    }
    panels_[0]->setFixedWidth(70);
    panels_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panels_[1]->setFixedWidth(300);
    panels_[2]->setMinimumWidth(1); // long paths must not widen the window
    bar->addWidget(panels_[0]);
    bar->addWidget(panels_[1]);
    bar->addWidget(panels_[2], 1);
    setStatusBar(bar);
}

// The order matters: the settings are read before applyFonts, which hands on the fonts they gave,
// and the tabs are set before the page control as a whole is hidden behind the start hint. The
// drive list is filled last.
void TfrmQuilmar::FormCreate() {
    workspace_.FSortDirection = 1;
    setWindowTitle(QStringLiteral(" QVR 2.53 build 79"));
    setActivePage(PageTag::Files);
    workspace_.FChartsStale = true;

    readStartupSettings();
    FSavedTreeWidth = treeWidth_;
    applyFonts();

    const ShellFolders shell = ShellFolders::read();
    workspace_.FStartMenuDir = shell.StartMenu;
    workspace_.FDesktopDir = shell.Desktop;

    // Only Charts keeps its tab; the others stay hidden until there is something to show in them.
    for (const Page& page : pages_)
        showTab(page.Tag, page.Tag == PageTag::Charts);
    pagQVR_->hide();
    // These commands work on the results of a scan or a hunt, or stop one, and at start-up there
    // is neither. Scan, Options, Help, About and Exit are left as they are.
    for (const Command command :
         {Command::Hunt, Command::Stop, Command::Mark, Command::Delete, Command::Restore,
          Command::Archive, Command::Rename, Command::List, Command::Print})
        commands_->enable(command, false);

    const TemporaryFolders temporary = TemporaryFolders::read();
    workspace_.FTempDir = temporary.Temp;
    workspace_.FTmpDir = temporary.Tmp;

    buildDriveList();
}

// Hands the settings reader the screen size and a set of fonts to fall back on, then applies what
// comes back to the window and the workspace. Without a primary screen the size is taken as 800 by
// 600.
void TfrmQuilmar::readStartupSettings() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen != nullptr ? screen->size() : QSize(800, 600);
    FontGroups current;
    const FontGroups design = Settings::designFonts();
    // fonts_ is filled twice. Here it gets the design fonts, and `current` gets them as converted
    // back from the QFont, so the fallback is in the form the settings use; the second loop below
    // replaces them with the fonts read. Index 0 is Font-1, the fixed-size list font, which is why
    // toQFont is told about it.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = toQFont(design[i], i == 0);
        current[i] = toStored(fonts_[i]);
    }
    const StartupSettings stored = settings_.readStartup({size.width(), size.height()}, current);
    workspace_.IFT = stored.IFT;
    move(stored.Placement.Left, stored.Placement.Top);
    resize(stored.Placement.Width, stored.Placement.Height);
    setTreePanelWidth(stored.Placement.TWidth);
    // Taken from treeWidth_ after the call above, not from the stored number, so it is the width
    // the panel really has.
    chosenTreeWidth_ = treeWidth_;
    // A tree stored collapsed was collapsed by the quick-split toggle.
    collapsedByToggle_ = treeWidth_ == 0;
    restoreTreeColumns(settings_.readTreeColumns());
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = toQFont(stored.Fonts[i], i == 0);
    workspace_.Options = stored.Options;
    workspace_.TempExtensions = stored.TempExtensions;
    applyShowHints();
}

// The filter sits on the application, so it sees the events of the dialogs too, and it is there
// only while hints are off. Taking it off first lets this be called any number of times. It reads
// the flag once, so it must be called again after each change of ShowHints.
void TfrmQuilmar::applyShowHints() {
    qApp->removeEventFilter(this);
    if (!workspace_.Options.ShowHints)
        qApp->installEventFilter(this);
}

// Sets all four groups anew from fonts_, whichever of them changed. Needs the pages, the Charts
// page and the hints view to be built.
void TfrmQuilmar::applyFonts() {
    // Font-2 is the font of every report list; Font-3 that of the tabs; Font-4 the status
    // bar's. Font-1, the fixed-size list font, is the group lists' and the hint table's.
    for (const Page& page : pages_) {
        if (page.List != nullptr)
            page.List->setFont(fonts_[1]);
        if (page.Group != nullptr)
            page.Group->setFont(fonts_[0]);
    }
    pagQVR_->setTabFont(fonts_[2]);
    // The Charts page's statistic list is the tab font's too; the charts keep their own face,
    // which their pictures are measured in.
    charts_->stats().setFont(fonts_[2]);
    hintsView_->setFonts(fonts_[0], fonts_[1], fonts_[2]);
    statusBar()->setFont(fonts_[3]);
    for (QLabel* panel : panels_)
        panel->setFont(fonts_[3]);
}

// `group` must be 0 to 3, as the index is not checked. One group can span several controls: group
// 2 reaches the tabs, the chart statistics and the hints view, hence the full applyFonts. Nothing
// is written to the settings file here.
void TfrmQuilmar::setGroupFont(std::size_t group, const QFont& font) {
    fonts_[group] = font;
    applyFonts();
}

// Puts the start-up roots into the tree: the drives, or only the named folders when there are any.
// The nodes go straight into the workspace's model and not through treeModel_, so that is detached
// while they are added and attached again when the set is complete.
void TfrmQuilmar::buildDriveList() {
    treeModel_->detach();
    const MountTable mounts = readMountTable();
    if (folders_.empty()) {
        for (const DriveInfo& drive : listDrives(mounts))
            addStartupPlaceholder(workspace_.Model, drive);
    } else {
        // Folders named by the user stand for drives, and the user named them to scan them.
        for (const std::string& folder : folders_) {
            // A folder for which no node comes back is passed over, and the rest are still added.
            if (TDirInfo* node =
                    addStartupPlaceholder(workspace_.Model, driveOfFolder(mounts, folder))) {
                node->Marked = true;
                // The mark and the icon are separate fields and must be changed together, or the
                // tree would show a ticked folder as unticked.
                node->ImageIndex = kImageDriveMarked;
            }
        }
    }
    treeModel_->attach();
}

// The one way in for both the menu and the tool bar, so a command behaves the same from either.
void TfrmQuilmar::runCommand(Command command) {
    switch (command) {
    case Command::Scan:
        btnScanClick();
        break;
    case Command::Hunt:
        btnHuntClick();
        break;
    case Command::Stop:
        // The menu item's handler is the button's.
        btnStopClick();
        break;
    case Command::Exit:
        // Goes through closeEvent like the window's own close button, so leaving by the menu gets
        // the same treatment.
        close();
        break;
    case Command::Options:
        btnOptionsClick();
        break;
    case Command::Help:
        showHelp(HelpWindow::kMainWindowContext);
        break;
    case Command::About:
        btnAboutClick();
        break;
    case Command::List:
        mnuSaveListClick();
        break;
    case Command::Print:
        btnPrintClick();
        break;
    case Command::Mark:
        mnuMarkClick();
        break;
    case Command::Delete:
        mnuDeleteClick();
        break;
    case Command::Archive:
    case Command::Restore:
        // The handler takes no argument, so it is not told which of the two commands was chosen.
        btnArchiveClick();
        break;
    case Command::Rename:
        btnRenameClick();
        break;
    default:
        // The reports connect here as they come.
        break;
    }
}

// The help window is made at the first call and then reused for every topic. It must not delete
// itself when closed, as helpWindow_ would be left pointing at nothing.
void TfrmQuilmar::showHelp(int context) {
    if (helpWindow_ == nullptr)
        helpWindow_ = new HelpWindow(this);
    helpWindow_->showTopic(context);
}

// The dialog is one object used for every showing, so FormShow has to run before each: without it
// Cancel could fall back on the fonts of an earlier showing.
void TfrmQuilmar::btnOptionsClick() {
    // OK and Cancel do their work in the dialog; its result is of no further use here.
    frmOptions_->FormShow();
    prompter_.execDialog(*frmOptions_);
}

// Not modal, so the box may already be open behind the window. Showing it again does nothing then;
// raising and activating it bring it to the front.
void TfrmQuilmar::btnAboutClick() {
    AboutBox_->show();
    AboutBox_->raise();
    AboutBox_->activateWindow();
}

// Null for a page without a report list, such as Charts or Hints, as well as for a tag with no
// page, so callers must check. The next three accessors likewise return null when there is nothing
// to give.
TEnhListView* TfrmQuilmar::fileList(PageTag tag) const {
    const Page* page = pageOf(tag);
    return page != nullptr ? page->List : nullptr;
}

FileListModel* TfrmQuilmar::fileModel(PageTag tag) const {
    const Page* page = pageOf(tag);
    return page != nullptr ? page->Model : nullptr;
}

GroupListView* TfrmQuilmar::groupView(PageTag tag) const {
    const Page* page = pageOf(tag);
    return page != nullptr ? page->Group : nullptr;
}

QWidget* TfrmQuilmar::pageWidget(PageTag tag) const {
    const Page* page = pageOf(tag);
    return page != nullptr ? page->Widget : nullptr;
}

// `panel` is 0 to 2 and is not checked; a negative number would become a huge index in the cast.
QString TfrmQuilmar::statusText(int panel) const {
    return panels_[static_cast<std::size_t>(panel)]->text();
}

void TfrmQuilmar::setStatus(int panel, const QString& text) {
    QLabel* label = panels_[static_cast<std::size_t>(panel)];
    label->setText(text);
    // The panels have fixed widths, which a long line (the duplicate summary of a large
    // hunt, a deep path) outgrows: its hint shows it whole.
    const bool cut = label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width();
    // The empty string also clears the hint an earlier, longer text left behind. In the 300-pixel
    // panel 1, a text 310 pixels wide gets a hint and one of 200 pixels removes it.
    label->setToolTip(cut ? text : QString());
}

} // namespace vorsetta
