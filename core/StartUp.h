#pragma once
// Start-up: settings, the FS2000 folder, the catalog, the default aircraft and both panes.

#include "AppState.h"

namespace korvane {

enum class StartUpResult {
    Ready,     // both panes are filled; the main window can be shown
    Cancelled, // the user cancelled the FS2000 folder dialog: end the program
    Failed,    // start-up cannot go on (told to the user already): end the program
    Busy,      // another Korvane works on these folders (told to the user already): end the
               // program without touching anything
};

inline constexpr const char* kSettingsApp = "QOR";
inline constexpr const char* kSettingsSection = "Settings";

StartUpResult StartUp(AppState& state);
// Reads FSPath and FColor; asks for the folder when none is stored.
StartUpResult LoadSettings(AppState& state);
// Asks for the FS2000 folder until it holds FS2000.exe, then stores it.
StartUpResult AskFsPath(AppState& state);
// Takes the instance lock (AppState::Lock) of the data folder and the FS2000 folder, keeping it
// when it is held already. Busy or Failed (both told to the user) when it cannot be had: nothing
// may be changed then. Ready without a lock object.
StartUpResult LockFolders(AppState& state);

// The number that a text begins with, as a 32-bit value (0 for none; out of range gives 0).
std::int32_t LeadingNumber(const std::string& text);

} // namespace korvane
