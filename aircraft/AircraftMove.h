#pragma once
// Moving one aircraft folder into a category folder or into the trash, so that nothing is ever
// replaced, merged or lost: an aircraft that cannot move stays where it is, and the caller is
// told why in words a user understands.

#include "AppState.h"

#include <optional>
#include <string>

namespace korvane {

// A folder that receives aircraft, and how the user knows it.
struct MoveTarget {
    std::string Folder; // full path, without a trailing separator
    std::string Label;  // for messages: the category "Jets", the aircraft trash
    // Hand the service the folder with a trailing separator (the aircraft keeps its name by
    // itself) rather than the aircraft's new full path. Both land in the same place.
    bool IntoFolder = false;
};

// The category selected in CatLst(pane) as a target, or nothing when that list has no selected
// line.
std::optional<MoveTarget> SelectedCategoryTarget(const AppState& state, int pane);

// The folder's own name: what follows the last separator of path (all of it without one).
std::string FolderName(const std::string& path);

// The path a move acts on. The 200-character Path field is cut for long paths and would name the
// wrong folder, so the whole path wins; an entry filled without it falls back on the field.
std::string MovePath(const AircraftEntry& entry);

// Moves the aircraft folder at source into target. Returns why it did not move, or nothing when
// it moved.
std::optional<std::string> MoveAircraftFolder(AppState& state, const std::string& source,
                                              const MoveTarget& target);

} // namespace korvane
