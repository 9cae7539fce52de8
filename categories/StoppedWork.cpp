#include "StoppedWork.h"

#include "ActivationJournal.h"
#include "AppState.h"
#include "FileSystem.h"
#include "FolderNote.h"
#include "Text.h"
#include "UserInterface.h"

#include <string>

namespace korvane {

namespace {

// Removes what a replacement of one of the program's own files left under the temporary name.
// Only these names: any other file beside the catalog may be the user's.
void RemoveReplacementLeftOvers(AppState& state) {
    std::string trouble;
    for (const char* own : {"QOR.DAT", kActivationJournalName, kFolderNoteName}) {
        const std::string leftOver = state.DataDir + own + kReplacementSuffix;
        if (!state.Fso.FileExists(leftOver))
            continue;
        if (auto removed = state.Fso.DeleteFile(leftOver);
            !removed && state.Fso.FileExists(leftOver))
            trouble += std::string(kCrLf) + removed.error().Describe();
    }
    if (trouble.empty())
        return;
    state.Ui.ShowMessage(std::string(kAppTitle) + " - Left-over files",
                         std::string(kCrLf) +
                             "Korvane was stopped while it replaced one of its files, and what "
                             "it left under a temporary name could not be removed:" +
                             kCrLf + trouble + kCrLf + kCrLf +
                             "It does no harm; Korvane will try again at its next start.",
                         kIconWarning, kButtonsOk);
}

} // namespace

bool RecoverStoppedWork(AppState& state) {
    if (!RecoverActivationJournal(state))
        return false;
    RecoverFolderNote(state);
    RemoveReplacementLeftOvers(state);
    return true;
}

} // namespace korvane
