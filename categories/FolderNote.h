#pragma once
// The note of category folders that a command may leave behind without their record.
//
// Creating a category makes its folder before its record is written; deleting one, and
// restoring the FS Aircraft folder with "delete all the categories", drop the records before
// the folders go. A run stopped in between would leave a QORnn folder that no category owns,
// and the next Create, which picks that number, would find it in the way at every try. So the
// command writes this note beside QOR.DAT before its first step and removes it after its last;
// the next start removes each folder the note names that no category in use owns and that holds
// nothing but marker files. A folder that holds anything else is kept and shown.
//
// A small UTF-8 text file, one item a line:
//
//   KORVANE FOLDERS 1
//   fs      <the FS2000 folder, with its trailing separator>
//   folder  <a folder's name in the FS2000 folder>    one line per folder
//   end

#include <string>
#include <vector>

namespace korvane {

struct AppState;
class FsStatus;

inline constexpr const char* kFolderNoteName = "QOR.FLD";

std::string FolderNotePath(const AppState& state);

// Writes the note naming these folders of the FS2000 folder.
FsStatus WriteFolderNote(AppState& state, const std::vector<std::string>& folders);

// Removes the note at the end of a command. A removal that reported failure but that the disk
// shows as done is a success.
FsStatus RemoveFolderNote(AppState& state);

// Run at start-up before the catalog is read: with a note left by a stopped run, removes the
// folders it names that are left over (see above), removes the note and tells the user what was
// done. Without a note it does nothing. Never ends the program.
void RecoverFolderNote(AppState& state);

} // namespace korvane
