#include "HuntScript.h"

#include "app/MainCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QPushButton>

#include <stdexcept>

namespace vorsetta::test {

// The folders a hunt reads besides the model, inside the fixture instead of the machine's.
void useFixtureFolders(Workspace& workspace, const std::string& drive) {
    workspace.FTmpDir = drive + "/tmp/";
    workspace.FTempDir = drive + "/tmp/";
    workspace.FDesktopDir = drive + "/Desktop";
    workspace.FStartMenuDir = drive + "/Desktop";
}

// Answers the next phase dialog by ticking the boxes as `flags` say, then OK.
void scriptPhases(test::ScriptedPrompter& prompter, const PhaseFlags& flags) {
    prompter.script(test::ScriptedPrompter::DialogScript([flags](QDialog& dialog) {
        const auto tick = [&dialog](const char* name, bool on) {
            auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
            if (button == nullptr)
                throw std::runtime_error(name);
            button->setChecked(on);
        };
        tick("chkPHTemporary", flags.PHTemporary);
        tick("chkPHZeroSize", flags.PHZeroSize);
        tick("chkPHSameName", flags.PHSameName);
        tick("chkPHLinks", flags.PHLinks);
        tick("chkPHOldest", flags.PHOldest);
        tick("chkPHGreatest", flags.PHGreatest);
        tick("chkPHDupes", flags.PHDupes);
        if (flags.PHSizeName)
            tick("radSizeName", true);
        else if (flags.PHCRC)
            tick("radCRC", true);
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return dialog.result();
    }));
}

// Scans the window's folders and hunts with `flags` through the tool bar.
void scanAndHunt(WindowFixture& run, const std::string& drive, const PhaseFlags& flags) {
    run.window().btnScanClick();
    useFixtureFolders(run.workspace(), drive);
    scriptPhases(run.prompter(), flags);
    run.window().commands().button(Command::Hunt)->trigger();
}

} // namespace vorsetta::test
