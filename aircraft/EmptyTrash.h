#pragma once
// Emptying the aircraft trash for good, from the options dialog.

#include "AppState.h"

namespace korvane {

// The Click of EmptyCmd: asks for confirmation, then deletes the trash folder with every aircraft
// in it, read-only files included. A deletion that stops part-way names the folders still in the
// trash.
void EmptyCmdClick(AppState& state);

} // namespace korvane
