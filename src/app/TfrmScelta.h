#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QButtonGroup;

namespace vorsetta {

class Prompter;
class Settings;
struct PhaseFlags;

// The hunt-phase dialog "Hunt Phases": seven check boxes for the phases and, under the
// duplicates box, the radio buttons that choose how duplicates are compared. The third of
// them, radStupid, is hidden and disabled, so the user cannot pick it; a value stored for it
// is still shown, kept and written back. The dialog edits the phase flags it is given and
// stores them in the "Properties" section on OK; Cancel stores nothing.
class TfrmScelta : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 120;

    // `phases` are the flags the hunt reads; `settings` the store they live in. A failure to
    // store them is told through `prompter`.
    TfrmScelta(PhaseFlags& phases, const Settings& settings, Prompter& prompter,
               QWidget* parent = nullptr);

    // Reads the ten flags from the store into the phase flags and sets the controls from
    // them. Runs before each showing.
    void FormShow();
    // The duplicate modes are enabled exactly when the duplicates box is ticked.
    void chkPHDupesClick();
    // Copies the controls into the phase flags, stores them, and closes with OK.
    void btnOKClick();

signals:
    // F1: the help topic of `context`.
    void helpRequested(int context);

private:
    QCheckBox* addCheck(const char* name, const char* caption);
    QRadioButton* addRadio(const char* name, const char* caption);
    void setRadios(const PhaseFlags& flags);

    PhaseFlags& phases_;
    const Settings& settings_;
    Prompter& prompter_;

    QCheckBox* chkPHTemporary_ = nullptr;
    QCheckBox* chkPHZeroSize_ = nullptr;
    QCheckBox* chkPHSameName_ = nullptr;
    QCheckBox* chkPHLinks_ = nullptr;
    QCheckBox* chkPHOldest_ = nullptr;
    QCheckBox* chkPHGreatest_ = nullptr;
    QCheckBox* chkPHDupes_ = nullptr;
    QRadioButton* radCRC_ = nullptr;
    QRadioButton* radSizeName_ = nullptr;
    QRadioButton* radStupid_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QWidget* group_ = nullptr;
};

} // namespace vorsetta
