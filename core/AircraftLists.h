#pragma once
// Category folders and the aircraft lists of the two panes.

#include "AppState.h"
#include "FileSystem.h"

#include <string>

namespace korvane {

inline constexpr const char* kAircraftFolder = "AIRCRAFT";
inline constexpr const char* kConverterFolder = "FSFSCONV";
inline constexpr const char* kTrashFolder = "QORTRASH";
inline constexpr const char* kAircraftFile = "aircraft.cfg";

// "QOR" & n with at least two digits: QOR01, QOR42, QOR100.
std::string CategoryFolderName(int n);
// The folder of category n, without a trailing separator: AIRCRAFT while it is FS active,
// else QORnn.
std::string CategoryFolder(const AppState& state, int n);

// The aircraft list line of an entry: its title, or the dotted default-aircraft line.
std::string AircraftLine(const AircraftEntry& entry);
// The pane prompt: name, " (FS active)", CR LF, count, " aircraft".
std::string PanePrompt(const CategoryRecord& record, int count);

FsStatus CreateCategoryFolder(AppState& state, int n);
// True when the folder has no subfolders (files do not count).
FsResult<bool> FolderIsEmpty(AppState& state, const std::string& path);
FsStatus RemoveFolder(AppState& state, const std::string& path);
// Moves a folder (see FileSystem::MoveFolder). A move that reported failure but that the disk
// shows as made (the source gone, the target there) counts as made.
FsStatus MoveFolderTo(AppState& state, const std::string& source, const std::string& destination);
// Moves a folder into an intake (see FolderIntake::MoveIn), judged by the disk as MoveFolderTo
// is.
FsStatus MoveInto(AppState& state, FolderIntake& intake, const std::string& source);

// The Click of CatLst(pane) and of PlanesLst(pane).
void CatLstClick(AppState& state, int pane);
void PlanesLstClick(AppState& state, int pane);

void ShowCategoryAircraft(AppState& state, int pane);
// Lists the aircraft of folder (ending with the separator) in pane. A folder that cannot be
// listed leaves the pane empty and is reported through the message dialog.
FsStatus FillAircraftList(AppState& state, const std::string& folder, int pane);
void UpdateTransferButtons(AppState& state);

// Wires the Click of the four lists to the handlers above.
void ConnectListClicks(AppState& state);

} // namespace korvane
