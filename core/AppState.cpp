/*
 * Implements the non-inline members. Path gives the display-width path on demand, and the
 * ControlState setters call Changed only when the value actually changes.
 */
#include "AppState.h"

#include "Text.h"

namespace korvane {

std::string AircraftEntry::Path() const {
    return FixedWidth(FullPath, kPathWidth);
}

void ControlState::SetCaption(std::string caption) {
    if (caption == Caption)
        return;
    Caption = std::move(caption);
    if (Changed)
        Changed();
}

void ControlState::SetEnabled(bool enabled) {
    if (enabled == Enabled)
        return;
    Enabled = enabled;
    if (Changed)
        Changed();
}

AppState::AppState(FileSystem& fso, UserInterface& ui, SettingsStore& settings, std::string dataDir)
    : Fso(fso), Ui(ui), Settings(settings), DataDir(std::move(dataDir)) {}

} // namespace korvane
