// The Options dialog: what OK stores and in what order, what Cancel undoes, the extension
// list, the font groups, and a settings file that cannot be written.
#include "WindowFixture.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/QtPrompter.h"
#include "app/TfrmOptions.h"
#include "hunt/HuntDriver.h"
#include "model/TFileInfo.h"
#include "support/TempDir.h"
#include "views/TEnhListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <fstream>
#include <sstream>

using namespace vorsetta;
using vorsetta::test::ScriptedPrompter;
using vorsetta::test::WindowFixture;

namespace {

template <class T> T* child(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no control %s", name);
    return found;
}

void click(QDialog& dialog, const char* name) {
    child<QAbstractButton>(dialog, name)->click();
}

void addExtension(QDialog& dialog, const QString& text) {
    child<QLineEdit>(dialog, "edtTemporaryEXT")->setText(text);
    click(dialog, "btnAdd");
}

QStringList listed(QDialog& dialog) {
    QStringList lines;
    const auto* list = child<QListWidget>(dialog, "lstTemporaryEXT");
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text());
    return lines;
}

// Runs the Options command with `script` working the dialog and `fonts` answering the
// font dialog in turn; the dialog's result, or -1 when the dialog was not shown.
int runOptions(WindowFixture& run, const std::function<void(QDialog&)>& script,
               const std::vector<QFont>& fonts = {}) {
    int result = -1;
    run.prompter().script(ScriptedPrompter::DialogScript([&](QDialog& dialog) {
        script(dialog);
        result = dialog.result();
        return result;
    }));
    for (const QFont& font : fonts)
        run.prompter().script(std::optional<QFont>(font));
    run.window().commands().menuItem(Command::Options)->trigger();
    return result;
}

// The values of the settings file as "Section/Name=value", in the file's order.
QStringList storedLines(const std::string& path) {
    std::ifstream file(path);
    QStringList lines;
    QString section;
    for (std::string line; std::getline(file, line);) {
        const QString text = QString::fromStdString(line).trimmed();
        if (text.startsWith(u'['))
            section = text.mid(1, text.size() - 2);
        else if (!text.isEmpty())
            lines.push_back(section + u'/' + text);
    }
    return lines;
}

QFont chosenFont(const QString& family, int points, bool bold) {
    QFont font(family, points);
    font.setBold(bold);
    return font;
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okStoresEverythingInOrderAndTheNextHuntUsesIt();
    void cancelUndoesFontsAndCheckBoxesButKeepsTheListEdits();
    void removingEveryExtensionStoresCountZero();
    void aSettingsFileThatCannotBeWrittenKeepsTheDialogOpen();
    void theDialogIsLeftOnlyThroughOkOrCancel();
    void theFontDialogOffersFacesAndSizesOnly();
    void everyMemberOfAGroupTakesItsFontNowAndAtTheNextStart();
};

void OptionsDialogTest::okStoresEverythingInOrderAndTheNextHuntUsesIt() {
    test::TempDir folders;
    const std::string drive = folders.dir("drive");
    folders.file("drive/notes.txt~", 10);
    folders.file("drive/run.log", 10);
    folders.file("drive/keep.txt", 10);
    WindowFixture run({drive});
    Workspace& ws = run.workspace();
    QVERIFY(ws.Options.IncludeTilde && ws.Options.ShowHints && !ws.Options.OldStyleList);

    const int result = runOptions(run, [](QDialog& dialog) {
        child<QCheckBox>(dialog, "chkIncludeTilde")->setChecked(false);
        // The test's folders lie in the TMP folder, where every file would count.
        child<QCheckBox>(dialog, "chkIncludeTMP")->setChecked(false);
        child<QCheckBox>(dialog, "chkShowHints")->setChecked(false);
        child<QCheckBox>(dialog, "chkOldStyleList")->setChecked(true);
        child<QCheckBox>(dialog, "chkNetworkLink")->setChecked(true);
        addExtension(dialog, QStringLiteral("tmp")); // listed as TMP: nothing added
        addExtension(dialog, QStringLiteral("log"));
        addExtension(dialog, QStringLiteral(".Bak")); // no other check: stored with its dot
        addExtension(dialog, QString());
        QCOMPARE(child<QLineEdit>(dialog, "edtTemporaryEXT")->text(), QString()); // kept
        click(dialog, "btnOK");
    });
    QCOMPARE(result, int(QDialog::Accepted));

    const std::vector<std::string> extensions{"$$$", ".BAK", "BAK", "LOG", "OLD", "TMP"};
    QCOMPARE(ws.TempExtensions, extensions);
    QVERIFY(!ws.Options.IncludeTilde && !ws.Options.ShowHints && ws.Options.OldStyleList &&
            ws.Options.NetworkLink && !ws.Options.IncludeTMP && ws.Options.IncludeTEMP);

    // Fonts, then the flags in their order, then the count and the list in its order.
    QStringList expected;
    for (int group = 0; group < 4; ++group) {
        const QFont& font = run.window().groupFont(std::size_t(group));
        expected << QStringLiteral("Font-%1/Name=%2").arg(group + 1).arg(font.family())
                 << QStringLiteral("Font-%1/Size=%2").arg(group + 1).arg(font.pointSize());
    }
    expected << "Options/IncludeTMP=0"
             << "Options/IncludeTEMP=1"
             << "Options/IncludeTilde=0"
             << "Options/NetworkLink=1"
             << "Options/RemovableLink=0"
             << "Options/RewriteDates=0"
             << "Options/ShowHints=0"
             << "Options/OldStyleList=1"
             << "Options/Count=6"
             << "Options/EXT-1=$$$"
             << "Options/EXT-2=.BAK"
             << "Options/EXT-3=BAK"
             << "Options/EXT-4=LOG"
             << "Options/EXT-5=OLD"
             << "Options/EXT-6=TMP";
    QCOMPARE(storedLines(run.settingsPath()), expected);

    // Hints are off at once.
    auto* scan =
        run.window().toolBar().widgetForAction(run.window().commands().button(Command::Scan));
    QToolTip::hideText();
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), scan->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(scan, &hint);
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());

    // The next hunt: the tilde file no longer counts, the added extension does.
    run.window().btnScanClick();
    ws.Phases = PhaseFlags{};
    ws.Phases.PHZeroSize = ws.Phases.PHSameName = ws.Phases.PHLinks = ws.Phases.PHOldest =
        ws.Phases.PHGreatest = ws.Phases.PHDupes = false;
    HuntDriver().run(ws, [](const HuntStatus&) {});
    QStringList temporary;
    for (const ReportList::Row& row : ws.lsvTemporary)
        temporary.push_back(QString::fromStdString(std::string(row.File->Name.view())));
    QCOMPARE(temporary, QStringList{"run.log"});

    // And the next start reads it all back.
    const OptionFlags taken = ws.Options;
    QVERIFY(run.close());
    run.open();
    QCOMPARE(run.workspace().TempExtensions, extensions);
    QVERIFY(run.workspace().Options == taken);
}

void OptionsDialogTest::cancelUndoesFontsAndCheckBoxesButKeepsTheListEdits() {
    WindowFixture run;
    TfrmQuilmar& window = run.window();
    const QFont designTabs = window.groupFont(2);
    TEnhListView* files = window.fileList(PageTag::Files);
    TEnhListView* temporary = window.fileList(PageTag::Temporary);

    // Nothing stored yet: Cancel goes back to the fonts the window had.
    QCOMPARE(runOptions(run,
                        [&](QDialog& dialog) {
                            click(dialog, "Button3");
                            QCOMPARE(window.groupFont(2).family(), QStringLiteral("DejaVu Serif"));
                            click(dialog, "btnCancel");
                        },
                        {chosenFont("DejaVu Serif", 15, false)}),
             int(QDialog::Rejected));
    QCOMPARE(window.groupFont(2), designTabs);

    // A bold choice: face and size are taken, on the owner and every member, and stored.
    QCOMPARE(runOptions(run,
                        [&](QDialog& dialog) {
                            click(dialog, "Button2");
                            for (TEnhListView* list : {files, temporary}) {
                                QCOMPARE(list->font().family(), QStringLiteral("DejaVu Serif"));
                                QCOMPARE(list->font().pointSize(), 14);
                                QVERIFY(!list->font().bold());
                            }
                            click(dialog, "btnOK");
                        },
                        {chosenFont("DejaVu Serif", 14, true)}),
             int(QDialog::Accepted));
    QCOMPARE(run.stored("Font-2", "Name"), std::optional<std::string>("DejaVu Serif"));
    QCOMPARE(run.stored("Font-2", "Size"), std::optional<std::string>("14"));

    // Another font, a check box and a new extension, then Escape: the stored font is back
    // on the whole group and the check box as the flag is; the list keeps its new line.
    QCOMPARE(runOptions(run,
                        [&](QDialog& dialog) {
                            click(dialog, "Button2");
                            QCOMPARE(temporary->font().pointSize(), 20);
                            click(dialog, "Button1");
                            child<QCheckBox>(dialog, "chkRewriteDates")->setChecked(true);
                            addExtension(dialog, QStringLiteral("log"));
                            dialog.show();
                            QTest::keyClick(&dialog, Qt::Key_Escape);
                            QVERIFY(!dialog.isVisible());
                        },
                        {chosenFont("DejaVu Sans Mono", 20, false),
                         chosenFont("DejaVu Sans Mono", 11, false)}),
             int(QDialog::Rejected));
    for (TEnhListView* list : {files, temporary}) {
        QCOMPARE(list->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(list->font().pointSize(), 14);
    }
    QVERIFY(!run.workspace().Options.RewriteDates);
    const QStringList fontPrompts = run.prompter().texts("font");
    QCOMPARE(fontPrompts.size(), 4);
    QVERIFY(fontPrompts[3].endsWith(QStringLiteral(" (fixed pitch)"))); // Button1 only
    QVERIFY(!fontPrompts[2].endsWith(QStringLiteral(" (fixed pitch)")));
    QCOMPARE(run.workspace().TempExtensions,
             (std::vector<std::string>{"$$$", "BAK", "OLD", "TMP"}));

    QCOMPARE(runOptions(run,
                        [&](QDialog& dialog) {
                            QVERIFY(!child<QCheckBox>(dialog, "chkRewriteDates")->isChecked());
                            QVERIFY(listed(dialog).contains(QStringLiteral("LOG")));
                            click(dialog, "btnOK");
                        }),
             int(QDialog::Accepted));
    QCOMPARE(run.workspace().TempExtensions,
             (std::vector<std::string>{"$$$", "BAK", "LOG", "OLD", "TMP"}));
    QCOMPARE(run.prompter().unanswered(), 0);
}

void OptionsDialogTest::removingEveryExtensionStoresCountZero() {
    WindowFixture run;
    QCOMPARE(runOptions(run, [](QDialog& dialog) { click(dialog, "btnOK"); }),
             int(QDialog::Accepted));
    QCOMPARE(run.stored("Options", "Count"), std::optional<std::string>("4"));

    const int emptied = runOptions(run, [](QDialog& dialog) {
        auto* list = child<QListWidget>(dialog, "lstTemporaryEXT");
        click(dialog, "btnRemove"); // nothing selected: nothing removed
        QCOMPARE(list->count(), 4);
        // A click on a line puts it into the edit box.
        const QRect line = list->visualItemRect(list->item(1));
        dialog.show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(child<QLineEdit>(dialog, "edtTemporaryEXT")->text(), QStringLiteral("BAK"));
        while (list->count() > 0) {
            list->setCurrentRow(0);
            click(dialog, "btnRemove");
        }
        click(dialog, "btnOK");
    });
    QCOMPARE(emptied, int(QDialog::Accepted));
    QVERIFY(run.workspace().TempExtensions.empty());
    QCOMPARE(run.stored("Options", "Count"), std::optional<std::string>("0"));
    // The values of the longer list stay behind, unread.
    QCOMPARE(run.stored("Options", "EXT-1"), std::optional<std::string>("$$$"));
    QVERIFY(run.close());
    run.open();
    QVERIFY(run.workspace().TempExtensions.empty());
}

void OptionsDialogTest::aSettingsFileThatCannotBeWrittenKeepsTheDialogOpen() {
    WindowFixture run;
    // The settings file's folder is a file: nothing can be written there, not even by root.
    run.temp().file("blocked", 1);
    run.setSettingsPath(run.temp() / "blocked/Vorsetta.ini");
    run.open();
    TfrmQuilmar& window = run.window();
    const Workspace& ws = run.workspace();
    const QFont before = window.groupFont(3);

    const auto script = [&](QDialog& dialog) {
        dialog.show();
        child<QCheckBox>(dialog, "chkIncludeTMP")->setChecked(false);
        addExtension(dialog, QStringLiteral("log"));
        click(dialog, "Button4");
        click(dialog, "btnOK");
        // Told, and nothing lost: the dialog is open with every change, the program as it was.
        QCOMPARE(run.prompter().texts("error").size(), 1);
        QVERIFY(run.prompter().texts("error")[0].contains(QStringLiteral("Vorsetta.ini")));
        QVERIFY(dialog.isVisible());
        QVERIFY(!child<QCheckBox>(dialog, "chkIncludeTMP")->isChecked());
        QVERIFY(listed(dialog).contains(QStringLiteral("LOG")));
        QCOMPARE(window.groupFont(3).family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(ws.Options.IncludeTMP);
        QCOMPARE(ws.TempExtensions.size(), std::size_t{4});
        // Cancel then puts it all back but the list.
        click(dialog, "btnCancel");
    };
    QCOMPARE(runOptions(run, script, {chosenFont("DejaVu Serif", 13, false)}),
             int(QDialog::Rejected));
    QCOMPARE(window.groupFont(3), before);
    QVERIFY(ws.Options.IncludeTMP);
}

void OptionsDialogTest::theDialogIsLeftOnlyThroughOkOrCancel() {
    WindowFixture run;
    TfrmOptions& dialog = run.window().frmOptions();
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Q.V.R. Options"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    auto* pages = child<QTabWidget>(dialog, "pagOptions");
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("Tune Up"));
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(child<QPushButton>(dialog, "btnOK")->isDefault());
    // The window system's close is a Cancel: the check boxes go back to the flags.
    const int closed = runOptions(run, [](QDialog& shown) {
        shown.show();
        child<QCheckBox>(shown, "chkShowHints")->setChecked(false);
        QVERIFY(shown.close());
    });
    QCOMPARE(closed, int(QDialog::Rejected));
    QVERIFY(child<QCheckBox>(dialog, "chkShowHints")->isChecked());
    QVERIFY(run.workspace().Options.ShowHints);

    // Help shows the options' part of the help, in a window the modal dialog lets be used.
    click(dialog, "btnHelp");
    auto* help = dialog.findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    QVERIFY(help->currentTopic().endsWith(QStringLiteral("/100.html#options")));
    click(dialog, "btnCancel");
    QVERIFY(!help->isVisible()); // it goes with the dialog
}

void OptionsDialogTest::everyMemberOfAGroupTakesItsFontNowAndAtTheNextStart() {
    WindowFixture run;
    QCOMPARE(runOptions(
                 run,
                 [&](QDialog& dialog) {
                     for (const char* button : {"Button1", "Button2", "Button3", "Button4"})
                         click(dialog, button);
                     click(dialog, "btnOK");
                 },
                 {chosenFont("DejaVu Sans Mono", 17, false), chosenFont("DejaVu Serif", 15, false),
                  chosenFont("DejaVu Sans", 13, false), chosenFont("DejaVu Serif", 11, false)}),
             int(QDialog::Accepted));
    // The controls of the pages a hunt fills and of the Charts page, by group.
    const std::pair<const char*, int> members[] = {
        {"lstDoppi", 17}, {"lstSameName", 17},  {"lstHints", 17}, {"lsvFiles", 15},
        {"lsvDoppi", 15}, {"lsvGreatest", 15},  {"redHints", 15}, {"tbsHints", 13},
        {"cmbStats", 13}, {"StatusPanel1", 11},
    };
    for (int start = 0; start < 2; ++start) {
        for (const auto& [name, points] : members) {
            const auto* control = run.window().findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control != nullptr, name);
            QVERIFY2(control->font().pointSize() == points, name);
        }
        QVERIFY(run.close());
        run.open();
    }
}

void OptionsDialogTest::theFontDialogOffersFacesAndSizesOnly() {
    // Qt's font dialog as the program shows it: fixed-pitch faces only when asked, no effects.
    const QFont initial(QStringLiteral("DejaVu Sans Mono"), 9);
    for (const bool fixedOnly : {true, false}) {
        QStringList faces;
        int effects = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            for (const QListView* list : dialog->findChildren<QListView*>()) {
                QStringList rows;
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    rows.push_back(list->model()->index(row, 0).data().toString());
                if (rows.contains(initial.family()))
                    faces = rows;
            }
            effects = 0;
            for (const QCheckBox* box : dialog->findChildren<QCheckBox*>())
                effects += box->isVisibleTo(dialog) ? 1 : 0;
            dialog->reject();
        });
        QtPrompter prompter;
        QCOMPARE(prompter.askFont(initial, fixedOnly), std::nullopt);
        QCOMPARE(effects, 0);
        QVERIFY(!faces.isEmpty());
        for (const QString& face : faces)
            QVERIFY2(!fixedOnly || QFontDatabase::isFixedPitch(face), qPrintable(face));
        QCOMPARE(faces.contains(QStringLiteral("DejaVu Sans")), !fixedOnly);
    }
}

QTEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"
