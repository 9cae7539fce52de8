#pragma once
// Create Category (CatCmd(0)) and Rename Category (CatCmd(1)).
//
// Both return the list position to select in both panes afterwards, or nothing when the command
// ended without touching anything (Cancel, or a name that cannot be used). A step that fails
// part-way is undone, so that no catalog record is left without its folder and no folder without
// its record, and the message says what failed.

#include <optional>

namespace korvane {

struct AppState;

std::optional<int> CreateCategory(AppState& state);
std::optional<int> RenameCategory(AppState& state, int n, int p);

} // namespace korvane
