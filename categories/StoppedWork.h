#pragma once
// Putting in order, at start-up, what a run that was stopped half-way left behind.

namespace korvane {

struct AppState;

// Run at start-up under the lock, before anything is listed (AppState::RecoverInterruptedWork):
// finishes or undoes an activation (ActivationJournal.h), removes the category folders a
// stopped create or delete left without their record (FolderNote.h), and removes the files a
// stopped replacement of QOR.DAT or of one of the notes left under its temporary name, and
// nothing else. Returns false when the program must end (see RecoverActivationJournal).
bool RecoverStoppedWork(AppState& state);

} // namespace korvane
