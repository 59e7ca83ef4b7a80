#pragma once

#include "app/Command.h"

#include <QObject>

#include <array>

class QAction;
class QMenuBar;
class QToolBar;

namespace vorsetta {

// The commands of the main window as tool buttons and menu items. A command may have a
// button, a menu item or both; the two are separate actions, since the window enables them
// separately (the Archive button follows the selected directory, its menu item does not).
// Both trigger the same command.
class MainCommands : public QObject {
    Q_OBJECT
public:
    // Makes the actions and fills `toolBar` (buttons in order, separators after Stop,
    // Rename and Print) and `menuBar` ("&File", "&Edit", "&Tools", "&Help").
    MainCommands(QToolBar& toolBar, QMenuBar& menuBar, QObject* parent = nullptr);

    // The tool button or menu item of `command`; null when it has none.
    [[nodiscard]] QAction* button(Command command) const { return buttons_[index(command)]; }
    [[nodiscard]] QAction* menuItem(Command command) const { return menuItems_[index(command)]; }

    void enableButton(Command command, bool on);
    void enableMenuItem(Command command, bool on);
    // Both, where they exist.
    void enable(Command command, bool on);

signals:
    void triggered(Command command);

private:
    [[nodiscard]] static std::size_t index(Command command) {
        return static_cast<std::size_t>(command);
    }

    std::array<QAction*, kCommandCount> buttons_{};
    std::array<QAction*, kCommandCount> menuItems_{};
};

} // namespace vorsetta
