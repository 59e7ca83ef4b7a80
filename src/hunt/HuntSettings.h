#pragma once

namespace vorsetta {

class Settings;
class Workspace;

// Gives a workspace what a hunt reads besides the model, as start-up and the hunt-phase
// dialog read it: from the settings store the first-run flag, the option flags,
// TempExtensions (seeded on a first run) and the phase flags; from the environment the TMP
// and TEMP folders and the Desktop and Start Menu folders.
void readHuntSettings(Workspace& workspace, const Settings& settings);

} // namespace vorsetta
