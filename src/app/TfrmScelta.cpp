/*
 * Builds a modal dialog whose check boxes and radio buttons stand for the fields of a phase-flags
 * object that the caller owns. The constructor only creates, lays out and connects the controls;
 * it ticks nothing, so FormShow has to run before the dialog is shown. From there the values go
 * from the store to the flags and on to the controls, and OK takes them back the other way. Cancel
 * copies nothing back, which leaves the flags as FormShow loaded them.
 */
#include "app/TfrmScelta.h"

#include "app/Prompter.h"
#include "settings/PhaseFlags.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace vorsetta {

namespace {

// How far the duplicate modes stand in from the check boxes above them.
constexpr int kModeIndent = 20;

} // namespace

TfrmScelta::TfrmScelta(PhaseFlags& phases, const Settings& settings, Prompter& prompter,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), phases_(phases),
      settings_(settings), prompter_(prompter) {
    setObjectName(QStringLiteral("frmScelta"));
    setWindowTitle(QStringLiteral("Hunt Phases"));
    setModal(true);

    auto* box = new QGroupBox(QStringLiteral(" Select Phases "), this);
    box->setObjectName(QStringLiteral("grpPhases"));
    // Set before the first addCheck or addRadio, which both read group_ as the parent of what they
    // create.
    group_ = box;
    auto* column = new QVBoxLayout(box);
    chkPHTemporary_ = addCheck("chkPHTemporary", "Scan Temporary Files");
    chkPHZeroSize_ = addCheck("chkPHZeroSize", "Scan Zero Size Files");
    chkPHSameName_ = addCheck("chkPHSameName", "Scan Same Name Files");
    chkPHLinks_ = addCheck("chkPHLinks", "Scan Broken Links");
    chkPHOldest_ = addCheck("chkPHOldest", "Collect 5% Oldest Files");
    chkPHGreatest_ = addCheck("chkPHGreatest", "Collect Greatest Files");
    chkPHDupes_ = addCheck("chkPHDupes", "Scan Duplicate Files");
    for (QCheckBox* check : {chkPHTemporary_, chkPHZeroSize_, chkPHSameName_, chkPHLinks_,
                             chkPHOldest_, chkPHGreatest_, chkPHDupes_})
        column->addWidget(check);
    // The signal is clicked, which setChecked does not emit: only a user's click arrives here, and
    // code that sets the box must call the slot itself.
    connect(chkPHDupes_, &QCheckBox::clicked, this, &TfrmScelta::chkPHDupesClick);

    // Must exist before addRadio, which puts each button into it. A new button group is exclusive.
    modes_ = new QButtonGroup(this);
    radCRC_ = addRadio("radCRC", "Full CRC Search");
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    radSizeName_ = addRadio("radSizeName", "Size && Name (with CRC)");
    radStupid_ = addRadio("radStupid", "Size && Name (Stupid, don't use)");
    radStupid_->setEnabled(false);
    radStupid_->hide();
    auto* modes = new QVBoxLayout;
    modes->setContentsMargins(kModeIndent, 0, 0, 0);
    for (QRadioButton* radio : {radCRC_, radSizeName_, radStupid_})
        modes->addWidget(radio);
    column->addLayout(modes);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmScelta::btnOKClick);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(box);
    row->addLayout(buttons);
    row->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(kHelpContext); });
}

QCheckBox* TfrmScelta::addCheck(const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), group_);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

// The button group only keeps the choice exclusive; the radio button belongs to group_, its parent
// widget.
QRadioButton* TfrmScelta::addRadio(const char* name, const char* caption) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption), group_);
    radio->setObjectName(QString::fromLatin1(name));
    modes_->addButton(radio);
    return radio;
}

void TfrmScelta::setRadios(const PhaseFlags& flags) {
    // An exclusive group will not let its checked button go, and the stored flags may all be
    // false: every button is cleared first, then set in order, so that the last one stored
    // as true wins.
    modes_->setExclusive(false);
    for (QAbstractButton* radio : modes_->buttons())
        radio->setChecked(false);
    // Exclusive again before the flags are applied: with PHCRC and PHSizeName both true, checking
    // radSizeName_ unchecks radCRC_, and setting radStupid_ to false changes nothing, so one mode
    // is left.
    modes_->setExclusive(true);
    radCRC_->setChecked(flags.PHCRC);
    radSizeName_->setChecked(flags.PHSizeName);
    radStupid_->setChecked(flags.PHStupid);
}

// The flags are overwritten here, before the user has decided anything, so after Cancel they hold
// the stored values.
void TfrmScelta::FormShow() {
    phases_ = settings_.readPhaseFlags();
    chkPHTemporary_->setChecked(phases_.PHTemporary);
    chkPHZeroSize_->setChecked(phases_.PHZeroSize);
    chkPHSameName_->setChecked(phases_.PHSameName);
    chkPHLinks_->setChecked(phases_.PHLinks);
    chkPHOldest_->setChecked(phases_.PHOldest);
    chkPHGreatest_->setChecked(phases_.PHGreatest);
    chkPHDupes_->setChecked(phases_.PHDupes);
    setRadios(phases_);
    // Setting the box above emitted no clicked signal, so the modes are brought in line by hand.
    chkPHDupesClick();
    // Centred on the screen the dialog opens on.
    adjustSize();
    // The size must be settled first, as half of it is subtracted: a 400 by 300 dialog on a 1920
    // by 1080 screen at the origin goes to 959 - 199 = 760, 539 - 149 = 390.
    if (const QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : this->screen())
        move(screen->geometry().center() - rect().center());
}

// Disabling a mode does not uncheck it, so the choice is still there when duplicates are ticked
// again.
void TfrmScelta::chkPHDupesClick() {
    const bool on = chkPHDupes_->isChecked();
    // radStupid follows too, though it is never shown.
    radStupid_->setEnabled(on);
    radCRC_->setEnabled(on);
    radSizeName_->setEnabled(on);
}

void TfrmScelta::btnOKClick() {
    phases_.PHTemporary = chkPHTemporary_->isChecked();
    phases_.PHZeroSize = chkPHZeroSize_->isChecked();
    phases_.PHSameName = chkPHSameName_->isChecked();
    phases_.PHLinks = chkPHLinks_->isChecked();
    phases_.PHOldest = chkPHOldest_->isChecked();
    phases_.PHGreatest = chkPHGreatest_->isChecked();
    phases_.PHDupes = chkPHDupes_->isChecked();
    // Read even while the modes are disabled, so the mode is kept when duplicates are off. At most
    // one of the three is true, and none if none was stored or picked.
    phases_.PHCRC = radCRC_->isChecked();
    phases_.PHSizeName = radSizeName_->isChecked();
    phases_.PHStupid = radStupid_->isChecked();
    try {
        settings_.writePhaseFlags(phases_);
    } catch (const std::exception& failure) {
        // The hunt still runs with the choice made; only keeping it for next time failed.
        prompter_.error(QString::fromUtf8(failure.what()));
    }
    accept();
}

} // namespace vorsetta
