/*
 * Stops a command that moves or deletes folders while FS2000 runs. It calls the state's
 * Fs2000Running check, and when that check names a running process, it shows a warning and returns
 * true so the caller changes nothing.
 */
#include "Fs2000Guard.h"

#include "Text.h"
#include "UserInterface.h"

namespace korvane {

bool RefuseWhileFs2000Runs(AppState& state) {
    // An unset check lets the command go ahead.
    if (!state.Fs2000Running)
        return false;
    const std::optional<std::string> running = state.Fs2000Running(state.FsPath);
    if (!running)
        return false;
    state.MsgText = std::string(kCrLf) + "FS2000 is running (" + *running + ")." + kCrLf + kCrLf +
                    "Aircraft folders moved or deleted while FS2000 runs make it fail or crash. "
                    "Please close FS2000, then try again." +
                    kCrLf + kCrLf + "Nothing was moved or deleted.";
    state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !", state.MsgText, kIconWarning,
                         kButtonsOk);
    return true;
}

} // namespace korvane
