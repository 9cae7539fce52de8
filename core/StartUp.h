#pragma once
// Start-up: settings, the FS2000 folder, the catalog, the default aircraft and both panes.

#include "AppState.h"

namespace korvane {

enum class StartUpResult {
    Ready,     // both panes are filled; the main window can be shown
    Cancelled, // the user cancelled the FS2000 folder dialog: end the program
    Failed,    // start-up cannot go on (told to the user already): end the program
};

inline constexpr const char* kSettingsApp = "QOR";
inline constexpr const char* kSettingsSection = "Settings";

StartUpResult StartUp(AppState& state);
// Reads FSPath and FColor; asks for the folder when none is stored.
StartUpResult LoadSettings(AppState& state);
// Asks for the FS2000 folder until it holds FS2000.exe, then stores it.
StartUpResult AskFsPath(AppState& state);

// The number that a text begins with, as a 32-bit value (0 for none; out of range gives 0).
std::int32_t LeadingNumber(const std::string& text);

} // namespace korvane
