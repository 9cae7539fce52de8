#include "DeleteCategory.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryName.h"
#include "CommandMessages.h"
#include "FileSystem.h"
#include "Fs2000Guard.h"
#include "Text.h"
#include "UserInterface.h"

namespace korvane {

std::optional<int> DeleteCategory(AppState& state, int n) {
    const CategoryRecord was = state.Categories(n);
    const std::string name = TrimRight(was.Name);
    const std::string crlf = kCrLf;

    if (was.Active != 0) {
        state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull",
                             crlf + "\"" + name + "\" is the FS active category." + crlf + crlf +
                                 "This category can NOT be deleted !",
                             kIconError, kButtonsOk);
        return std::nullopt;
    }

    const std::string folder = state.FsPath + CategoryFolderName(n);
    // A folder removed outside Korvane holds no aircraft either; its record can go.
    const bool folderThere = state.Fso.FolderExists(folder);
    if (folderThere) {
        auto empty = FolderIsEmpty(state, folder);
        if (!empty) {
            ReportFailure(state, FailurePrompt("The category \"" + name +
                                                   "\" could not be deleted: its folder cannot be "
                                                   "looked into.",
                                               empty.error(), "Nothing was changed."));
            return std::nullopt;
        }
        if (!*empty) {
            state.Ui.ShowMessage(CarefulTitle(),
                                 "The category " + name + " is not empty..." + crlf + crlf +
                                     "This category can NOT be deleted !" + crlf + crlf +
                                     "Please transfer all the planes in another category before "
                                     "deleting.",
                                 kIconWarning, kButtonsOk);
            return std::nullopt;
        }
    } else {
        state.Ui.ShowMessage(CarefulTitle(),
                             crlf + "The folder of the category \"" + name +
                                 "\" is missing:" + crlf + folder + crlf + crlf +
                                 "It holds no aircraft, so the category can be deleted.",
                             kIconInformation, kButtonsOk);
    }

    if (state.Ui.ShowMessage(CarefulTitle(), crlf + crlf + "OK for deleting " + name + " ?",
                             kIconQuestion, kButtonsOkCancel) != kAnswerOk)
        return 0;
    if (RefuseWhileFs2000Runs(state))
        return 0;

    const std::string what = "The category \"" + name + "\" could not be deleted.";
    CategoryRecord deleted = was;
    deleted.Deleted = kTrue;
    if (auto written = WriteCategory(state, n, deleted); !written) {
        UndoReport undo;
        undo.Add(WriteCategory(state, n, was));
        ReportFailure(state, FailurePrompt(what, written.error(), undo.Outcome()));
        return 0;
    }
    if (folderThere) {
        if (auto removed = RemoveFolder(state, folder); !removed) {
            if (state.Fso.FolderExists(folder)) {
                // The folder stays, so its category stays: record and marker back as they were.
                UndoReport undo;
                const std::string marker = folder + kSep + name + kMarkerExtension;
                if (!state.Fso.FileExists(marker))
                    undo.Add(state.Fso.CreateEmptyFile(marker));
                undo.Add(WriteCategory(state, n, was));
                ReportFailure(state, FailurePrompt(what, removed.error(), undo.Outcome()));
                return 0;
            }
            ReportFailure(state, FailurePrompt("The category \"" + name +
                                                   "\" was deleted, but its folder reported a "
                                                   "failure while it was removed.",
                                               removed.error(), ""));
        }
    }
    state.Categories(n) = deleted;
    return 0;
}

} // namespace korvane
