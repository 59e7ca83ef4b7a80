#pragma once

#include <QDialog>
#include <QPoint>

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace vorsetta {

class Prompter;
class UserLocale;

// The context menu of a file or folder, as the lists and the tree show it on a right click:
// Open (with the desktop's opener), Open Containing Folder, Copy Path and Properties. It
// knows nothing of the space model: it takes a full path.

// What the menu needs of the window that shows it.
struct ItemMenuHost {
    QWidget* Owner = nullptr;
    Prompter* Prompts = nullptr; // runs the Properties dialog
    const UserLocale* Locale = nullptr;
    std::function<void(const std::string&)> Open; // opens a path as a double click does
};

// Builds the menu for `path`, or null when nothing is at that path any more.
[[nodiscard]] QMenu* buildItemMenu(const std::string& path, const ItemMenuHost& host);

// Shows the menu of `path` at the screen point `point`; the command picked runs when it is
// picked, and the menu goes when it closes. False when there was no menu to show (the path
// is gone).
bool ShowItemContextMenu(const std::string& path, QPoint point, const ItemMenuHost& host);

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
