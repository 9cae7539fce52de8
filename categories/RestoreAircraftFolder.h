#pragma once
// Merging every category back into FS2000's AIRCRAFT folder, from the options dialog.

#include "AppState.h"
#include "StartUp.h"

#include <string>

namespace korvane {

// The Click of AFBtn(index): after confirmation, moves every aircraft folder of every category
// folder into AIRCRAFT; index 1 then also deletes the category folders and the catalog, so that
// the program starts over with the one category "FS Aircraft". Runs start-up again whatever the
// answer, so both panes show the result.
//
// A category folder is deleted only when every category was emptied: an aircraft that could not
// move (a folder of its name is already in AIRCRAFT) keeps every category and the catalog, and
// one message names each aircraft that stayed and why.
//
// Returns what start-up returned; anything but Ready means the program must end.
StartUpResult AFBtnClick(AppState& state, int index);

// Whether a folder of the FS2000 folder, by its own name, holds a category: "QOR" followed by
// digits only, never the trash "QORTRASH" nor a folder whose name merely holds "QOR". Letter case
// counts.
bool IsCategoryFolderName(const std::string& name);

} // namespace korvane
