/*
 * Copies the stored settings and the system's folder paths into the workspace, replacing what
 * those fields held. It has to run before HuntDriver::run, which picks its phases by
 * workspace.Phases. The model and the result lists are not touched.
 */
#include "hunt/HuntSettings.h"

#include "platform/ShellFolders.h"
#include "platform/TemporaryFolders.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

namespace vorsetta {

void readHuntSettings(Workspace& workspace, const Settings& settings) {
    // The placement and fonts of the start-up batch mean nothing here.
    const StartupSettings startup = settings.readStartup({}, Settings::designFonts());
    workspace.IFT = startup.IFT;
    workspace.Options = startup.Options;
    workspace.TempExtensions = startup.TempExtensions;
    workspace.Phases = settings.readPhaseFlags();

    const TemporaryFolders temporary = TemporaryFolders::read();
    workspace.FTmpDir = temporary.Tmp;
    workspace.FTempDir = temporary.Temp;
    const ShellFolders shell = ShellFolders::read();
    workspace.FDesktopDir = shell.Desktop;
    workspace.FStartMenuDir = shell.StartMenu;
}

} // namespace vorsetta
