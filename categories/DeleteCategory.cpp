/*
 * Deletes a category by marking its catalog record deleted and removing its empty folder, refusing
 * the FS active category and any folder that holds something. After the user confirms, a folder
 * note is written first, then the record, then the folder is removed. A failure writes the old
 * record back and removes the note only when that undo went through whole, otherwise leaving the
 * note for the next start.
 */
#include "DeleteCategory.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryName.h"
#include "CommandMessages.h"
#include "FileSystem.h"
#include "FolderNote.h"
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
        // Returning nothing tells CatCmdClick to leave the lists as they are; the returns of 0
        // below refill them and select the first line.
        return std::nullopt;
    }

    const std::string folder = state.FsPath + CategoryFolderName(n);
    // A folder removed outside Korvane holds no aircraft either; its record can go.
    const bool folderThere = state.Fso.FolderExists(folder);
    if (folderThere) {
        // A folder that cannot be looked into stops the command, since whether it is empty is not
        // known.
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
        // This only informs; the deletion goes on to the confirmation.
        state.Ui.ShowMessage(CarefulTitle(),
                             crlf + "The folder of the category \"" + name +
                                 "\" is missing:" + crlf + folder + crlf + crlf +
                                 "It holds no aircraft, so the category can be deleted.",
                             kIconInformation, kButtonsOk);
    }

    if (state.Ui.ShowMessage(CarefulTitle(), crlf + crlf + "OK for deleting " + name + " ?",
                             kIconQuestion, kButtonsOkCancel) != kAnswerOk)
        return 0;
    // A true answer ends the command before anything is written.
    if (RefuseWhileFs2000Runs(state))
        return 0;

    const std::string what = "The category \"" + name + "\" could not be deleted.";
    // The record goes before the folder, and the note naming the folder before both: a run
    // stopped in between leaves a folder without its record, which the next start removes.
    if (folderThere) {
        // Without a folder there is nothing for the note to name, so none is written.
        if (auto noted = WriteFolderNote(state, {CategoryFolderName(n)}); !noted) {
            UndoReport undo;
            undo.Add(RemoveFolderNote(state));
            ReportFailure(state, FailurePrompt(what, noted.error(), undo.Outcome()));
            return 0;
        }
    }
    CategoryRecord deleted = was;
    deleted.Deleted = kTrue;
    if (auto written = WriteCategory(state, n, deleted); !written) {
        UndoReport undo;
        // The old record is written back; the note goes only when that worked, else it stays for
        // the next start.
        undo.Add(WriteCategory(state, n, was));
        if (folderThere && undo.Complete())
            undo.Add(RemoveFolderNote(state));
        ReportFailure(state, FailurePrompt(what, written.error(), undo.Outcome()));
        return 0;
    }
    if (folderThere) {
        if (auto removed = RemoveFolder(state, folder); !removed) {
            // Whether the folder is still there, not the reported failure, decides between undoing
            // and going on.
            if (state.Fso.FolderExists(folder)) {
                // The folder stays, so its category stays: record and marker back as they were.
                UndoReport undo;
                // The marker is rebuilt from the trimmed record name, and only when it is no
                // longer in the folder.
                const std::string marker = folder + kSep + name + kMarkerExtension;
                if (!state.Fso.FileExists(marker))
                    undo.Add(state.Fso.CreateEmptyFile(marker));
                undo.Add(WriteCategory(state, n, was));
                if (undo.Complete())
                    undo.Add(RemoveFolderNote(state));
                ReportFailure(state, FailurePrompt(what, removed.error(), undo.Outcome()));
                return 0;
            }
            // The removal reported failure after it had happened: the disk shows it done.
        }
        // The deletion stands even when the note cannot be removed, so the record in memory is
        // still updated below.
        if (auto gone = RemoveFolderNote(state); !gone)
            ReportFailure(state,
                          FailurePrompt("The category \"" + name +
                                            "\" was deleted, but the note kept while its "
                                            "folder was removed could not be removed.",
                                        gone.error(), "Korvane will remove it at its next start."));
    }
    // The in-memory record changes only after the record on disk has been written.
    state.Categories(n) = deleted;
    return 0;
}

} // namespace korvane
