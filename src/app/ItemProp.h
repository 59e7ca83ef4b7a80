#pragma once

#include <QDialog>
#include <QPoint>

#include <string>

class QMenu;
class QWidget;

namespace vorsetta {

class Prompter;
class UserLocale;

// The context menu of a file or folder, as the lists and the tree show it on a right click:
// Open (with the system's opener), Open Containing Folder, Copy Path and Properties. It
// knows nothing of the space model: it takes a full path.

// Builds the menu for `path` (owned by `owner`), or null when nothing is at that path any
// more. The Properties dialog runs through `prompter`.
[[nodiscard]] QMenu* buildItemMenu(const std::string& path, QWidget* owner, Prompter& prompter,
                                   const UserLocale& locale);

// Shows the menu of `path` at the screen point `point`; the command picked runs when it is
// picked, and the menu goes when it closes. False when there was no menu to show (the path
// is gone).
bool ShowItemContextMenu(const std::string& path, QWidget* owner, QPoint point, Prompter& prompter,
                         const UserLocale& locale);

// Opens `path` with the program the desktop associates with it.
void openWithSystem(const std::string& path);

// The properties of a file or folder: its path, type, size, dates, owner, group and
// permissions, as lstat tells them.
class TfrmProperties : public QDialog {
    Q_OBJECT
public:
    TfrmProperties(const std::string& path, const UserLocale& locale, QWidget* parent = nullptr);

    // The value shown beside `caption` ("Path", "Size" ...), for tests.
    [[nodiscard]] QString value(const QString& caption) const;
};

} // namespace vorsetta
