/*
 * Builds the options dialog from tables of check boxes and font buttons and moves their values
 * between the widgets, the workspace and the settings store. Check boxes and extensions stay in
 * the widgets until OK, but a chosen font goes to the main window at once, so ownerFonts reads the
 * choice back from there. OK writes to the store first and changes the workspace only when that
 * worked. Cancel and Escape both go through reject, which puts the stored fonts back in the main
 * window. Either way out ends in done, which closes the help window too.
 */
#include "app/TfrmOptions.h"

#include "app/HelpWindow.h"
#include "app/HintStyle.h"
#include "app/Prompter.h"
#include "app/StoredFonts.h"
#include "app/TfrmQuilmar.h"
#include "platform/AsciiCase.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace vorsetta {

namespace {

constexpr int kHelpContext = 100;

// The values index the tabs array in the constructor, so their order has to match the captions
// listed there.
enum Tab { TuneUp, TemporaryScan, CustomizeFonts };

// One check box and the flag behind it. The member pointer lets resetCheckBoxes and checkedOptions
// copy the flags in a loop; a row's index is also its box's index in checks_.
struct CheckRow {
    const char* Name;
    const char* Caption;
    const char* Hint; // or null
    bool OptionFlags::*Flag;
    Tab On;
};

// The check boxes, in the order of their tabs.
constexpr std::array<CheckRow, 8> kChecks{{
    {"chkRewriteDates", "Rewrite Dates",
     "Update file date and attribute after the scan to leave it unchanged.",
     &OptionFlags::RewriteDates, TuneUp},
    {"chkNetworkLink", "Check Links on Network Drives", nullptr, &OptionFlags::NetworkLink, TuneUp},
    {"chkRemovableLink", "Check Links on Removable Drives", nullptr, &OptionFlags::RemovableLink,
     TuneUp},
    {"chkShowHints", "Show Hints", nullptr, &OptionFlags::ShowHints, TuneUp},
    {"chkOldStyleList", "Old Style Duplicate File List", nullptr, &OptionFlags::OldStyleList,
     TuneUp},
    {"chkIncludeTMP", "Include files from TMP directory", nullptr, &OptionFlags::IncludeTMP,
     TemporaryScan},
    {"chkIncludeTEMP", "Include files from TEMP directory", nullptr, &OptionFlags::IncludeTEMP,
     TemporaryScan},
    {"chkIncludeTilde", "Include files with ~ (tilde) in their name", nullptr,
     &OptionFlags::IncludeTilde, TemporaryScan},
}};

struct FontButtonRow {
    const char* Name;
    const char* Caption;
    void (TfrmOptions::*Click)();
};

// The buttons of the font groups "Font-1" to "Font-4".
constexpr std::array<FontButtonRow, 4> kFontButtons{{
    {"Button1", "Fixed Sized List Font", &TfrmOptions::Button1Click},
    {"Button2", "Other List Font ", &TfrmOptions::Button2Click},
    {"Button3", "Tab Font", &TfrmOptions::Button3Click},
    {"Button4", "Status Bar Font", &TfrmOptions::Button4Click},
}};

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default otherwise, and Enter would press whichever had the
    // focus instead of OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmOptions::TfrmOptions(TfrmQuilmar& owner, Workspace& workspace, Prompter& prompter,
                         const Settings& settings)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(owner),
      workspace_(workspace), prompter_(prompter), settings_(settings) {
    // No close box: the dialog is left through OK or Cancel (or Escape, which is Cancel).
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral(" Q.V.R. Options"));
    setModal(true);

    pagOptions_ = new QTabWidget(this);
    pagOptions_->setObjectName(QStringLiteral("pagOptions"));
    std::array<QVBoxLayout*, 3> tabs{};
    for (const char* caption : {"Tune Up", "Temporary Scan", "Customize Fonts"}) {
        auto* page = new QWidget(pagOptions_);
        // The count is taken before addTab, so the pages get 0, 1 and 2, the values of Tab.
        tabs[static_cast<std::size_t>(pagOptions_->count())] = new QVBoxLayout(page);
        pagOptions_->addTab(page, QString::fromLatin1(caption));
    }

    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        const CheckRow& row = kChecks[i];
        auto* check = new QCheckBox(QString::fromLatin1(row.Caption));
        check->setObjectName(QString::fromLatin1(row.Name));
        if (row.Hint != nullptr) {
            check->setToolTip(QString::fromLatin1(row.Hint));
            check->setToolTipDuration(HintStyle::kShowMs);
        }
        tabs[row.On]->addWidget(check);
        checks_[i] = check;
    }

    // The extension list below the check boxes of its tab.
    auto* extensions = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("Include Extension"));
    lstTemporaryEXT_ = new QListWidget;
    lstTemporaryEXT_->setObjectName(QStringLiteral("lstTemporaryEXT"));
    // Sorting is on before items are added, so each one goes to its sorted place, and
    // listedExtensions returns them in that order.
    lstTemporaryEXT_->setSortingEnabled(true);
    edtTemporaryEXT_ = new QLineEdit;
    edtTemporaryEXT_->setObjectName(QStringLiteral("edtTemporaryEXT"));
    label->setBuddy(edtTemporaryEXT_);
    auto* btnAdd = makeButton("btnAdd", "&Add", this);
    auto* btnRemove = makeButton("btnRemove", "&Remove", this);
    extensions->addWidget(label, 0, 0);
    extensions->addWidget(lstTemporaryEXT_, 1, 0, 3, 1);
    extensions->addWidget(edtTemporaryEXT_, 1, 1);
    extensions->addWidget(btnAdd, 2, 1);
    extensions->addWidget(btnRemove, 3, 1, Qt::AlignTop);
    tabs[TemporaryScan]->addLayout(extensions, 1);
    connect(lstTemporaryEXT_, &QListWidget::itemClicked, this, [this] { lstTemporaryEXTClick(); });
    connect(btnAdd, &QPushButton::clicked, this, &TfrmOptions::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmOptions::btnRemoveClick);

    for (const FontButtonRow& row : kFontButtons) {
        QPushButton* button = makeButton(row.Name, row.Caption, this);
        tabs[CustomizeFonts]->addWidget(button);
        connect(button, &QPushButton::clicked, this, row.Click);
    }
    for (QVBoxLayout* tab : tabs)
        tab->addStretch();

    btnOK_ = makeButton("btnOK", "&OK", this);
    btnOK_->setDefault(true);
    auto* btnCancel = makeButton("btnCancel", "&Cancel", this);
    auto* btnHelp = makeButton("btnHelp", "&Help", this);
    connect(btnOK_, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOptions::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // The dialog is modal: a help window of the main window's would not take input.
        if (helpWindow_ == nullptr)
            helpWindow_ = new HelpWindow(this);
        // The window is made on first use and kept for later calls; as a child of the dialog it is
        // destroyed with it.
        helpWindow_->showTopic(kHelpContext, QStringLiteral("options"));
    });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, btnHelp, &QPushButton::click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagOptions_);
    layout->addLayout(buttons);

    // Both need the finished widgets: FormCreate fills the check boxes and the list, and FormShow
    // records the fonts before a button can change them.
    FormCreate();
    FormShow();
}

void TfrmOptions::FormCreate() {
    resetCheckBoxes();
    for (const std::string& extension : workspace_.TempExtensions)
        lstTemporaryEXT_->addItem(QString::fromStdString(extension));
}

void TfrmOptions::FormShow() {
    shownFonts_ = ownerFonts();
}

void TfrmOptions::resetCheckBoxes() {
    for (std::size_t i = 0; i < kChecks.size(); ++i)
        checks_[i]->setChecked(workspace_.Options.*kChecks[i].Flag);
}

// Starts from default flags, not the workspace's: a flag without a row in kChecks would come out
// at its default and be stored so on OK.
OptionFlags TfrmOptions::checkedOptions() const {
    OptionFlags options;
    for (std::size_t i = 0; i < kChecks.size(); ++i)
        options.*kChecks[i].Flag = checks_[i]->isChecked();
    return options;
}

// Reads the fonts the main window is using now, including those chosen in this dialog and not yet
// accepted.
FontGroups TfrmOptions::ownerFonts() const {
    FontGroups fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        fonts[i] = toStored(owner_.groupFont(i));
    return fonts;
}

std::vector<std::string> TfrmOptions::listedExtensions() const {
    std::vector<std::string> extensions;
    for (int i = 0; i < lstTemporaryEXT_->count(); ++i)
        extensions.push_back(lstTemporaryEXT_->item(i)->text().toStdString());
    return extensions;
}

void TfrmOptions::Button1Click() {
    chooseFont(0);
}

void TfrmOptions::Button2Click() {
    chooseFont(1);
}

void TfrmOptions::Button3Click() {
    chooseFont(2);
}

void TfrmOptions::Button4Click() {
    chooseFont(3);
}

// Applies the choice to the main window at once; btnCancelClick undoes it. Groups count from 0, so
// Button1 passes 0, and only that group is limited to fixed-pitch fonts.
void TfrmOptions::chooseFont(std::size_t group) {
    // The fixed-size list font lines up the columns of the group lists.
    const QFont current = owner_.groupFont(group);
    const std::optional<QFont> chosen = prompter_.askFont(current, group == 0);
    if (!chosen)
        return;
    // Only the face and the size are taken, never the style: a list in bold or italics is
    // not what the font groups are for.
    QFont font = current;
    font.setFamily(chosen->family());
    // A font sized in pixels reports -1 points; the current size then stays.
    if (chosen->pointSize() > 0)
        font.setPointSize(chosen->pointSize());
    owner_.setGroupFont(group, font);
}

void TfrmOptions::lstTemporaryEXTClick() {
    if (const QListWidgetItem* item = lstTemporaryEXT_->currentItem())
        edtTemporaryEXT_->setText(item->text());
}

void TfrmOptions::btnAddClick() {
    const std::string text = edtTemporaryEXT_->text().toStdString();
    if (text.empty())
        return;
    // Typing "bak" adds "BAK", and a later "Bak" is then dropped without a message, since the
    // comparison ignores case.
    for (const std::string& listed : listedExtensions()) {
        if (equalsIgnoringCase(listed, text))
            return;
    }
    lstTemporaryEXT_->addItem(QString::fromStdString(toUpperAscii(text)));
}

void TfrmOptions::btnRemoveClick() {
    const QList<QListWidgetItem*> selected = lstTemporaryEXT_->selectedItems();
    // Deleting an item also takes it out of its list. The list is left in its default single
    // selection, so the first selected item is the only one.
    if (!selected.isEmpty())
        delete selected.front();
}

void TfrmOptions::btnOKClick() {
    const OptionFlags options = checkedOptions();
    const FontGroups fonts = ownerFonts();
    std::vector<std::string> extensions = listedExtensions();
    // Stored first: should the file refuse, the program goes on as it was and the dialog
    // still holds every change, to try again or to cancel.
    try {
        settings_.writeOptions(fonts, options, extensions);
    } catch (const std::exception& failure) {
        prompter_.error(QString::fromUtf8(failure.what()));
        return;
    }
    workspace_.Options = options;
    workspace_.TempExtensions = std::move(extensions);
    owner_.applyShowHints();
    // The accepted fonts become the ones btnCancelClick passes to readFonts if the dialog is
    // cancelled later.
    shownFonts_ = fonts;
    accept();
}

// The fonts come from the settings store, with the last recorded ones handed along, and are set on
// all groups, changed or not. Group 0 alone is converted as fixed-pitch, as in chooseFont. The
// check boxes go back to the workspace's flags, which this dialog changes only on OK.
void TfrmOptions::btnCancelClick() {
    const FontGroups stored = settings_.readFonts(shownFonts_);
    for (std::size_t i = 0; i < stored.size(); ++i)
        owner_.setGroupFont(i, toQFont(stored[i], i == 0));
    resetCheckBoxes();
}

// Overridden so that Escape, which QDialog turns into reject, restores the fonts just as the
// Cancel button does.
void TfrmOptions::reject() {
    btnCancelClick();
    QDialog::reject();
}

// QDialog's accept and reject both end here, so this one place covers OK, Cancel and Escape.
void TfrmOptions::done(int result) {
    if (helpWindow_ != nullptr)
        helpWindow_->close();
    QDialog::done(result);
}

} // namespace vorsetta
