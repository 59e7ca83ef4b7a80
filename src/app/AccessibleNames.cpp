/*
 * Gives widgets the names that assistive technology reads out, in three passes over everything
 * below one window. The first goes through a fixed table from object names to spoken names, the
 * second fills in picture buttons from their tool tips, and the third hands each combo box's name
 * on to its drop-down view. The order matters, as the later passes read what the earlier ones set.
 */
#include "app/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

namespace vorsetta {

namespace {

struct AccessibleName {
    const char* ObjectName;
    const char* Name;
};

// The keys must match the widgets' object names exactly; an entry that finds no widget does
// nothing, so one table serves windows that hold only some of them.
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
    {"lstDoppi", "Duplicate files by group"},
    {"lstSameName", "Files of the same name by group"},
    {"ToolBar2", "Chart tool bar"},
    {"cmbStats", "Statistic"},
    {"lstTemporaryEXT", "Temporary file extensions"},
    {"redHints", "Hint explanation"},
    {"lstHints", "Folders of the hint"},
    {"memAbout", "About Vorsetta"},
    {"memPopList", "Other copies"},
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
    // A button that shows only a picture is called what its hint calls it.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // A name from the table wins over the tool tip: the extension button of a tool bar stays
        // "More tools".
        if (button->text().isEmpty() && button->accessibleName().isEmpty())
            button->setAccessibleName(button->toolTip());
    }
    // The drop-down list of a list box is called what the box is called.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        box->view()->setAccessibleName(box->accessibleName());
}

} // namespace vorsetta
