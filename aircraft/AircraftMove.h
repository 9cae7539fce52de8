#pragma once
// Moving one aircraft folder into a category folder or into the trash, so that nothing is ever
// replaced, merged or lost: an aircraft that cannot move stays where it is, and the caller is
// told why in words a user understands.

#include "AppState.h"
#include "FileSystem.h"

#include <memory>
#include <optional>
#include <string>

namespace korvane {

// A folder that receives aircraft, and how the user knows it.
struct MoveTarget {
    std::string Folder; // full path, without a trailing separator
    std::string Label;  // for messages: the category "Jets", the aircraft trash
};

// The category selected in CatLst(pane) as a target, or nothing when that list has no selected
// line.
std::optional<MoveTarget> SelectedCategoryTarget(const AppState& state, int pane);

// The folder's own name: what follows the last separator of path (all of it without one).
std::string FolderName(const std::string& path);

// The path a move acts on. The 200-character Path field is cut for long paths and would name the
// wrong folder, so the whole path wins; an entry filled without it falls back on the field.
std::string MovePath(const AircraftEntry& entry);

// The target of one command that moves aircraft, for the whole command: its folder is listed on
// the first move and its names kept as aircraft arrive, so that a thousand aircraft cost a
// thousand renames and one listing, not a search of the target per aircraft.
class AircraftMover {
public:
    AircraftMover(AppState& state, MoveTarget target);
    AircraftMover(const AircraftMover&) = delete;
    AircraftMover& operator=(const AircraftMover&) = delete;
    ~AircraftMover();

    // Moves the aircraft folder at source into the target. Returns why it did not move, or
    // nothing when it moved.
    std::optional<std::string> Move(const std::string& source);

private:
    AppState& state_;
    MoveTarget target_;
    std::unique_ptr<FolderIntake> intake_;
    // Why no aircraft can go to the target, once opening it failed.
    std::optional<std::string> closed_;
};

} // namespace korvane
