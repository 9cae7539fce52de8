#pragma once
// The program's name, version and icon, as the application object carries them.

namespace korvane::ui {

// Call once, right after the application object is made.
void SetProgramIdentity();

} // namespace korvane::ui
