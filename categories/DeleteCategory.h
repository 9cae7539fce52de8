#pragma once
// Delete Category (CatCmd(2)): removes a category that is not FS active and holds no aircraft.

#include <optional>

namespace korvane {

struct AppState;

// Returns the list position to select in both panes afterwards (0), or nothing when the
// category was refused and nothing is refreshed.
std::optional<int> DeleteCategory(AppState& state, int n);

} // namespace korvane
