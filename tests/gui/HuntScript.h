#pragma once

#include "WindowFixture.h"

#include <string>

namespace vorsetta::test {

// The folders a hunt reads besides the model, inside the fixture instead of the machine's.
void useFixtureFolders(Workspace& workspace, const std::string& drive);

// Answers the next phase dialog by ticking the boxes as `flags` say, then OK.
void scriptPhases(test::ScriptedPrompter& prompter, const PhaseFlags& flags);

// Scans the window's folders and hunts with `flags` through the tool bar.
void scanAndHunt(WindowFixture& run, const std::string& drive, const PhaseFlags& flags);

} // namespace vorsetta::test
