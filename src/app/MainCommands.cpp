/*
 * Turns one table of commands into tool buttons and menu items. The constructor walks the table
 * once, makes the actions, stores them in two arrays indexed by command, and connects each to the
 * same triggered signal, so a listener sees the command but not whether a button or a menu item
 * sent it. The enable methods look the actions up in those arrays, where a null stands for a
 * button or item the command does not have.
 */
#include "app/MainCommands.h"

#include "views/ImageList.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace vorsetta {

namespace {

// Some columns count only together: Image, Hint and SeparatorAfter are read only when ButtonName
// is set, and MenuName, MenuText and Shortcut only when Menu is 0 or more. A row with a button
// needs a valid Image, since it is used as an index unchecked.
struct CommandRow {
    Command Id;
    const char* ButtonName; // null: no tool button
    const char* Hint;
    int Image;
    int Menu; // 0 File, 1 Edit, 2 Tools, 3 Help; -1: no menu item
    const char* MenuName;
    const char* MenuText;
    const char* Shortcut; // several are separated by "; "
    bool SeparatorAfter;  // on the tool bar
};

// The command table of the main window, in tool bar and menu order.
constexpr CommandRow kCommands[] = {
    {Command::Scan, "btnScan", "Scan", 0, 0, "mnuScan", "&Scan", "Ctrl+S", false},
    {Command::Hunt, "btnHunt", "Hunt", 1, 0, "mnuHunt", "&Hunt", "Ctrl+U", false},
    {Command::Stop, "btnStop", "Stop", 2, 0, "mnuStop", "S&top", "Ctrl+T", true},
    // Ctrl+Q too, as programs of this desktop close; the menu shows the first.
    {Command::Exit, nullptr, nullptr, -1, 0, "mnuExit", "E&xit", "Ctrl+X; Ctrl+Q", false},
    {Command::Mark, "btnMark", "Mark", 3, 1, "mnuMark", "&Mark", "Ctrl+M", false},
    {Command::Delete, "btnDel", "Delete", 4, 1, "mnuDelete", "&Delete", "Ctrl+D", false},
    {Command::Archive, "btnArchive", "Archive", 5, 1, "mnuArchive", "&Archive", "Ctrl+A", false},
    {Command::Restore, "btnRestore", "Restore", 6, -1, nullptr, nullptr, nullptr, false},
    {Command::Rename, "btnRename", "Rename", 11, -1, nullptr, nullptr, nullptr, true},
    {Command::List, "btnLista", "List", 7, 2, "mnuSaveList", "Save &List", "Ctrl+L", false},
    {Command::Print, "btnPrint", "Print", 8, 2, "mnuPrint", "&Print", "Ctrl+P", true},
    {Command::Options, "btnOptions", "Options", 9, 2, "mnuOptions", "&Options", "Ctrl+O", false},
    {Command::Help, "btnHelp", "Help", 10, 3, "mnuHelpTopics", "&Help Topics", "Ctrl+H", false},
    {Command::About, nullptr, nullptr, -1, 3, "mnuAbout", "&About", nullptr, false},
};

// The Menu column indexes this list, so a new order here needs new numbers there, and a fifth
// title needs a larger menus array in the constructor.
constexpr const char* kMenus[] = {"&File", "&Edit", "&Tools", "&Help"};
constexpr QSize kButtonSize{35, 30};

} // namespace

MainCommands::MainCommands(QToolBar& toolBar, QMenuBar& menuBar, QObject* parent)
    : QObject(parent) {
    toolBar.setIconSize(ImageList::kToolSize);
    toolBar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    std::array<QMenu*, 4> menus{};
    for (std::size_t i = 0; i < menus.size(); ++i)
        menus[i] = menuBar.addMenu(QString::fromLatin1(kMenus[i]));

    for (const CommandRow& row : kCommands) {
        // A copy, so that the lambdas below hold the command itself and do not depend on the
        // loop's row.
        const Command id = row.Id;
        if (row.ButtonName != nullptr) {
            // The picture goes by the Image column, not by the row's position: Rename stands
            // before List but uses 11, while List uses 7.
            auto* action = new QAction(ImageList::tools()[static_cast<std::size_t>(row.Image)],
                                       QString::fromLatin1(row.Hint), this);
            action->setObjectName(QString::fromLatin1(row.ButtonName));
            action->setToolTip(QString::fromLatin1(row.Hint));
            toolBar.addAction(action);
            // The tool bar makes the button widget itself when the action is added, so it can be
            // named and sized only from here on. Action and widget share one name.
            if (QWidget* widget = toolBar.widgetForAction(action)) {
                widget->setObjectName(QString::fromLatin1(row.ButtonName));
                widget->setFixedSize(kButtonSize);
            }
            if (row.SeparatorAfter)
                toolBar.addSeparator();
            connect(action, &QAction::triggered, this, [this, id] { emit triggered(id); });
            buttons_[index(id)] = action;
        }
        if (row.Menu >= 0) {
            QMenu* menu = menus[static_cast<std::size_t>(row.Menu)];
            QAction* action = menu->addAction(QString::fromLatin1(row.MenuText));
            action->setObjectName(QString::fromLatin1(row.MenuName));
            // Only the menu item gets the keys. The same keys on the button's action too would be
            // ambiguous and trigger neither. It follows that they work only while the menu item is
            // enabled, whatever the button's state. "Ctrl+X; Ctrl+Q" is split into two shortcuts.
            if (row.Shortcut != nullptr)
                action->setShortcuts(
                    QKeySequence::listFromString(QString::fromLatin1(row.Shortcut)));
            connect(action, &QAction::triggered, this, [this, id] { emit triggered(id); });
            menuItems_[index(id)] = action;
        }
    }
}

// A command without a button, such as Exit, is passed over, so callers need not know which
// commands have one.
void MainCommands::enableButton(Command command, bool on) {
    if (QAction* action = button(command))
        action->setEnabled(on);
}

void MainCommands::enableMenuItem(Command command, bool on) {
    if (QAction* action = menuItem(command))
        action->setEnabled(on);
}

void MainCommands::enable(Command command, bool on) {
    enableButton(command, on);
    enableMenuItem(command, on);
}

} // namespace vorsetta
