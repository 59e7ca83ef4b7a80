#include "app/AccessibleNames.h"

#include <QWidget>

namespace vorsetta {

namespace {

struct AccessibleName {
    const char* ObjectName;
    const char* Name;
};

constexpr AccessibleName kNames[] = {
    {"MSOfficeCaption1", "Caption"},
    {"MainMenu", "Menu bar"},
    {"ToolBar1", "Tool bar"},
    {"treSpace", "Folders"},
    {"barProgress", "Hunt progress"},
    {"pnlSplit", "Splitter between the folders and the pages"},
    {"pnlQuickSplit", "Hide or show the folders and the tool bar"},
    {"Animazione", "Working"},
    {"pagQVR", "Pages"},
    {"lsvFiles", "Files of the selected folder"},
    {"lsvDoppi", "Duplicate files"},
    {"lsvSameName", "Files of the same name"},
    {"lsvZeroSize", "Zero-size files"},
    {"lsvTemporary", "Temporary files"},
    {"lsvLink", "Broken links"},
    {"lsvOldest", "Oldest-access files"},
    {"lsvGreatest", "Greatest files"},
    {"StatusBar", "Status bar"},
    {"qt_toolbar_ext_button", "More tools"},
    {"qt_menubar_ext_button", "More menus"},
};

} // namespace

void nameForAssistiveTechnology(QWidget& window) {
    for (const AccessibleName& entry : kNames) {
        const QString objectName = QString::fromLatin1(entry.ObjectName);
        for (QWidget* widget : window.findChildren<QWidget*>(objectName))
            widget->setAccessibleName(QString::fromLatin1(entry.Name));
    }
}

} // namespace vorsetta
