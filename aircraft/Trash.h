#pragma once
// The aircraft trash: the two trash buttons, and the logic of the trash dialog (its load, its
// texts for each mode and its OK button). The dialog itself only shows a TrashDialogModel.

#include "AppState.h"
#include "MoveReport.h"
#include "TrashDialogModel.h"

#include <string>

namespace korvane {

// The Click of TrashBtn(index): 1 sends the selected aircraft of the aircraft list clicked last
// to the trash, 0 restores aircraft from the trash into the category selected in the category
// list clicked last.
void TrashBtnClick(AppState& state, int index);
void SendToTrash(AppState& state);
void RestoreFromTrash(AppState& state);

// The trash folder, without a trailing separator.
std::string TrashFolder(const AppState& state);

// The dialog's Load: its colours, its texts for the mode in TrashDeleting, Select All cleared.
void TrashFrmLoad(AppState& state, TrashDialogModel& dialog);
// The prompt, the list and the bar in the display colour; the title stays red on black.
void SetTrashColor(const AppState& state, TrashDialogModel& dialog);
// The title and the prompt for the mode held in TrashDeleting.
void SetTrashForm(AppState& state, TrashDialogModel& dialog);

// The Click of OKButton: moves the ticked aircraft into the trash or out of it, by the mode in
// TrashDeleting. Returns the aircraft that could not move, which stay where they are; the caller
// tells them once the panes have been listed again.
MoveReport TrashOkClick(AppState& state, const TrashDialogModel& dialog);

} // namespace korvane
