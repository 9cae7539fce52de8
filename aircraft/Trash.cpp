/*
 * Runs both directions of the aircraft trash through one dialog model. SendToTrash and
 * RestoreFromTrash fill the dialog's list and set TrashDeleting. RunTrashDialog shows the dialog,
 * and TrashOkClick reads that mode back to pick SendTicked or RestoreTicked. A list line's item
 * datum is an index: into the PaneAircraft row of PlanesPane when sending, and into TrashAircraft
 * when restoring. Each command moves through one AircraftMover, and what stayed is gathered in a
 * MoveReport that is shown only after both panes are listed again.
 */
#include "Trash.h"

#include "AircraftLists.h"
#include "AircraftMove.h"
#include "Fs2000Files.h"
#include "Fs2000Guard.h"
#include "Text.h"
#include "UserInterface.h"

#include <optional>

namespace korvane {

namespace {

constexpr const char* kSendingWhat = "Sending the aircraft to the trash";
constexpr const char* kRestoringWhat = "Restoring the aircraft from the trash";
constexpr const char* kReadingWhat = "Reading the aircraft trash";

// The title as the first sentence of the refusal names it: whole up to 20 characters, else its
// first 7 characters and "...".
std::string ShortTitle(const std::string& title) {
    // A 27-character title such as "Cessna Skyhawk 172SP Deluxe" gives its first 7 characters and
    // "...", that is "Cessna ...". The last sentence of the message still names the whole title.
    return CharCount(title) <= 20 ? title : LeftChars(title, 7) + "...";
}

void RefuseDefaultAircraft(AppState& state, const std::string& title) {
    state.MsgText = ShortTitle(title) + " is the default aircraft for Flight Simulator !" + kCrLf +
                    kCrLf + "This aircraft must stay in the FS active category." + kCrLf + kCrLf +
                    title + " won't be send in the trash...";
    state.Ui.ShowMessage(MessageTitle(" - Carefull !"), state.MsgText, kIconError, kButtonsOk);
}

void TellNothingSelected(AppState& state) {
    state.MsgText = std::string(kCrLf) + "You must select at least one aircraft to delete..." +
                    kCrLf + kCrLf + "Deleting operation aborted !";
    state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconError, kButtonsOk);
}

void TellTrashEmpty(AppState& state) {
    state.MsgText = std::string(kCrLf) + "The aircraft trash is empty !" + kCrLf + kCrLf +
                    "Restoring operation aborted...";
    state.Ui.ShowMessage(kAppTitle, state.MsgText, kIconError, kButtonsOk);
}

void TellTrashUnreadable(AppState& state, const FsError& error) {
    state.MsgText = std::string(kCrLf) + "The aircraft trash cannot be read." + kCrLf + kCrLf +
                    error.Describe() + kCrLf + kCrLf + "Restoring operation aborted...";
    state.Ui.ShowMessage(kAppTitle, state.MsgText, kIconError, kButtonsOk);
}

// A restored aircraft needs a category to go to, and nothing remembers where it came from.
void TellNoRestoreCategory(AppState& state) {
    state.MsgText = std::string(kCrLf) + "No category is selected in the " +
                    (state.CatPane == 0 ? "left" : "right") + " pane." + kCrLf + kCrLf +
                    "Select the category that must receive the restored aircraft, then restore "
                    "again. Nothing was moved.";
    state.Ui.ShowMessage(MessageTitle(" - Carefull !"), state.MsgText, kIconWarning, kButtonsOk);
}

void TellTrashNotCreated(AppState& state, const FsError& error) {
    state.MsgText = std::string(kCrLf) + "The aircraft trash cannot be created." + kCrLf + kCrLf +
                    error.Describe() + kCrLf + kCrLf + "No aircraft was sent to the trash.";
    state.Ui.ShowMessage(MessageTitle(" - Carefull !"), state.MsgText, kIconError, kButtonsOk);
}

MoveTarget TrashTarget(const AppState& state) {
    return MoveTarget{TrashFolder(state), "the aircraft trash"};
}

// Shows the dialog, moves what was ticked on OK, lists both panes again and tells what stayed.
void RunTrashDialog(AppState& state, TrashDialogModel& dialog) {
    // Stays empty when ShowTrashDialog returns false, so a cancelled dialog reports nothing. The
    // panes are listed again either way.
    std::optional<MoveReport> report;
    if (state.Ui.ShowTrashDialog(dialog))
        report = TrashOkClick(state, dialog);
    state.Ui.Repaint();
    CatLstClick(state, 0);
    CatLstClick(state, 1);
    if (report)
        report->Show(state);
}

MoveReport SendTicked(AppState& state, const TrashDialogModel& dialog) {
    MoveReport report("sent to the trash");
    const std::string trash = TrashFolder(state);
    // Created on OK even when nothing is ticked; a Cancel leaves no trace.
    if (!state.Fso.FolderExists(trash)) {
        // A creation that reported failure may have made the folder all the same.
        if (FsStatus made = state.Fso.CreateFolder(trash);
            !made && !state.Fso.FolderExists(trash)) {
            TellTrashNotCreated(state, made.error());
            // An empty report: the failure has already been told, and Show of an empty report
            // shows nothing.
            return report;
        }
    }
    // Made only once the folder is known to exist. A mover whose first open fails stays closed and
    // refuses every later aircraft with the same reason.
    AircraftMover mover(state, TrashTarget(state));
    // The ticked lines carry the indexes that SendToTrash took from this pane's list, so
    // PlanesPane must still name the pane that filled the dialog.
    const auto& entries = state.PaneAircraft.at(static_cast<std::size_t>(state.PlanesPane));
    const ListModel& list = dialog.TrashLst;
    const int count = list.ListCount();
    const long total = list.SelectedCount();
    long done = 0;
    for (int i = 0; i < count; ++i) {
        if (!list.Selected(i))
            continue;
        state.Ui.Progress(kSendingWhat, done++, total);
        const AircraftEntry& e = entries.at(static_cast<std::size_t>(list.ItemData(i)));
        const std::string source = MovePath(e);
        if (auto why = mover.Move(source))
            report.Add(TrimRight(e.Title), FolderName(source), *why);
    }
    state.Ui.Progress(kSendingWhat, 0, 0);
    return report;
}

MoveReport RestoreTicked(AppState& state, const TrashDialogModel& dialog) {
    MoveReport report("restored");
    // This check decides; the one in RestoreFromTrash only spared the user a choice that could not
    // be used.
    std::optional<MoveTarget> target = SelectedCategoryTarget(state, state.CatPane);
    if (!target) {
        TellNoRestoreCategory(state);
        return report;
    }
    AircraftMover mover(state, *target);
    const ListModel& list = dialog.TrashLst;
    const int count = list.ListCount();
    const long total = list.SelectedCount();
    long done = 0;
    for (int i = 0; i < count; ++i) {
        if (!list.Selected(i))
            continue;
        state.Ui.Progress(kRestoringWhat, done++, total);
        // The datum is the folder's place in the SubFolders listing that RestoreFromTrash read, so
        // TrashAircraft must still hold that listing.
        const AircraftEntry& e = state.TrashAircraft.at(static_cast<std::size_t>(list.ItemData(i)));
        const std::string source = MovePath(e);
        if (auto why = mover.Move(source))
            report.Add(TrimRight(e.Title), FolderName(source), *why);
    }
    state.Ui.Progress(kRestoringWhat, 0, 0);
    return report;
}

} // namespace

std::string TrashFolder(const AppState& state) {
    return state.FsPath + kTrashFolder;
}

void TrashBtnClick(AppState& state, int index) {
    // Any index other than 1 restores.
    if (index == 1)
        SendToTrash(state);
    else
        RestoreFromTrash(state);
}

void SendToTrash(AppState& state) {
    const int P = state.PlanesPane;
    const ListModel& planes = state.Controls.PlanesLst.at(static_cast<std::size_t>(P));
    if (planes.SelectedCount() == 0) {
        TellNothingSelected(state);
        return;
    }

    // Set before TrashFrmLoad, which copies it into the dialog and picks the title and prompt from
    // it. TrashOkClick reads it again to choose the direction.
    state.TrashDeleting = kTrue;
    TrashDialogModel dialog;
    TrashFrmLoad(state, dialog);
    const auto& entries = state.PaneAircraft.at(static_cast<std::size_t>(P));
    const int L = planes.ListCount();
    {
        // The additions are batched under the guard, which closes at the end of this block, before
        // the list is counted below.
        ListModel::UpdateGuard batch(dialog.TrashLst);
        for (int i = 0; i < L; ++i) {
            if (!planes.Selected(i))
                continue;
            const std::int32_t k = planes.ItemData(i);
            const AircraftEntry& e = entries.at(static_cast<std::size_t>(k));
            const std::string title = TrimRight(e.Title);
            if (e.IsDefault != 0) {
                RefuseDefaultAircraft(state, title);
                continue;
            }
            // The datum k is the aircraft's index in this pane's PaneAircraft row, the same index
            // SendTicked reads back.
            dialog.TrashLst.AddItem(title, k);
        }
    }
    // Every selected aircraft was refused: nothing to show and nothing changed.
    if (dialog.TrashLst.ListCount() == 0)
        return;
    RunTrashDialog(state, dialog);
}

void RestoreFromTrash(AppState& state) {
    const std::string trash = TrashFolder(state);
    // A missing trash folder is reported like a folder with no aircraft in it.
    if (!state.Fso.FolderExists(trash)) {
        TellTrashEmpty(state);
        return;
    }
    state.TrashDeleting = kFalse;
    auto subFolders = state.Fso.SubFolders(trash);
    if (!subFolders) {
        TellTrashUnreadable(state, subFolders.error());
        return;
    }
    const std::size_t count = subFolders->size();
    if (count == 0) {
        TellTrashEmpty(state);
        return;
    }
    // Asked before the user ticks anything, so that no choice is made in vain.
    if (!SelectedCategoryTarget(state, state.CatPane)) {
        TellNoRestoreCategory(state);
        return;
    }

    TrashDialogModel dialog;
    TrashFrmLoad(state, dialog);
    // One entry more than there are folders; the last one stays empty.
    state.TrashAircraft.assign(count + 1, AircraftEntry{});
    {
        ListModel::UpdateGuard batch(dialog.TrashLst);
        std::int32_t n = 0;
        for (const FolderEntry& f : *subFolders) {
            // Reports the folders read so far out of count; n runs from 0 to count minus one.
            state.Ui.Progress(kReadingWhat, n, static_cast<long>(count));
            AircraftEntry& entry = state.TrashAircraft[static_cast<std::size_t>(n)];
            entry.FullPath = f.Path;
            // The title is stored at kTitleWidth like the pane entries. The line shown uses it
            // trimmed, followed by n through TwoDigits, and the line's datum n is the entry's
            // index.
            entry.Title = FixedWidth(ReadAircraftTitle(state.Fso, f), kTitleWidth);
            state.MsgText = TrimRight(entry.Title) + " " + TwoDigits(n);
            dialog.TrashLst.AddItem(state.MsgText, n);
            ++n;
        }
    }
    state.Ui.Progress(kReadingWhat, 0, 0);
    RunTrashDialog(state, dialog);
}

void TrashFrmLoad(AppState& state, TrashDialogModel& dialog) {
    SetTrashColor(state, dialog);
    SetTrashForm(state, dialog);
    // Each load starts with nothing ticked and the button offering Select All, in line with
    // AllSelected, so the first press ticks every line.
    dialog.AllSelected = false;
    dialog.Command1 = kSelectAllCaption;
}

void SetTrashColor(const AppState& state, TrashDialogModel& dialog) {
    dialog.ForeColor = state.ForeColor;
    dialog.TrashLst.SetForeColor(state.ForeColor);
}

void SetTrashForm(AppState& state, TrashDialogModel& dialog) {
    dialog.TrashDeleting = state.TrashDeleting;
    const bool deleting = state.TrashDeleting != 0;
    dialog.TrashTitle =
        deleting ? "Aircraft Trash - Deleting Aircraft" : "Aircraft Trash - Restoring Aircraft";
    state.MsgText = std::string("Select the model(s) you want to ") +
                    (deleting ? "delete" : "restore") + " in the list on the right." + kCrLf +
                    kCrLf + "When it's done, click the Ok button.";
    dialog.TrashPrompt = state.MsgText;
}

MoveReport TrashOkClick(AppState& state, const TrashDialogModel& dialog) {
    // While FS2000 runs nothing moves. The report is empty and named for the mode, so the caller's
    // Show stays silent.
    if (RefuseWhileFs2000Runs(state))
        return MoveReport(state.TrashDeleting != 0 ? "sent to the trash" : "restored");
    // The state's TrashDeleting picks the branch. SetTrashForm copied the same value into the
    // dialog when it was loaded.
    return state.TrashDeleting != 0 ? SendTicked(state, dialog) : RestoreTicked(state, dialog);
}

} // namespace korvane
