#pragma once
// The check made before a command moves or deletes folders: FS2000 must not be running.

#include "AppState.h"

namespace korvane {

// When FS2000 runs, tells the user so in plain words and returns true; the command then changes
// nothing. False when it does not run (or the check is switched off).
bool RefuseWhileFs2000Runs(AppState& state);

} // namespace korvane
