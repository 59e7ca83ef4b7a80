#pragma once

#include "settings/OptionFlags.h"
#include "settings/SettingsValues.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vorsetta {

class HelpWindow;
class Prompter;
class Settings;
class TfrmQuilmar;
class Workspace;

// The Options dialog: the option flags on the tabs "Tune Up" and "Temporary Scan", the list
// of temporary extensions, and the four font groups of the main window ("Customize Fonts").
// Fonts change on the main window at once; the flags and the extensions only on OK, which
// stores everything. Cancel puts the stored fonts back and the check boxes as the flags are;
// the extension list keeps its edits for the next OK. Made once at start-up, so what the
// controls show carries over from one showing to the next.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    // A dialog over `owner`'s fonts and the workspace's flags and extensions, stored in the
    // file of `settings`; messages go through `prompter`. All must outlive the dialog.
    TfrmOptions(TfrmQuilmar& owner, Workspace& workspace, Prompter& prompter,
                const Settings& settings);

    // Before each showing: the fonts the window has now are the ones Cancel falls back on
    // where none are stored.
    void FormShow();

    // Choose the font of group 1 to 4 (Button1 fixed pitch only).
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // The extension list: a click on a line copies it into the edit box.
    void lstTemporaryEXTClick();
    void btnAddClick();
    void btnRemoveClick();
    // Stores everything and closes. When the settings file cannot be written the error is
    // shown and the dialog stays open with all the user's changes, nothing taken over.
    void btnOKClick();
    // Undoes the font changes and resets the check boxes; the dialog is then closed.
    void btnCancelClick();

    // The lines of the extension list, in their (sorted) order.
    [[nodiscard]] std::vector<std::string> listedExtensions() const;

public slots:
    // Escape, the Cancel button and the window system's close all cancel.
    void reject() override;
    // Closing the dialog also closes its help, which would otherwise outlive the window.
    void done(int result) override;

private:
    void FormCreate();
    void chooseFont(std::size_t group);
    void resetCheckBoxes();
    [[nodiscard]] OptionFlags checkedOptions() const;
    [[nodiscard]] FontGroups ownerFonts() const;

    TfrmQuilmar& owner_;
    Workspace& workspace_;
    Prompter& prompter_;
    const Settings& settings_;

    QTabWidget* pagOptions_ = nullptr;
    std::array<QCheckBox*, 8> checks_{};
    QListWidget* lstTemporaryEXT_ = nullptr;
    QLineEdit* edtTemporaryEXT_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    // The window's fonts when the dialog was shown.
    FontGroups shownFonts_;
};

} // namespace vorsetta
