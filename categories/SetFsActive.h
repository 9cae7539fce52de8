#pragma once
// Set as FS Active (CatCmd(3)): exchanges folders so that category n occupies AIRCRAFT.

#include "ActivationPlan.h"

#include "FileSystem.h"

#include <memory>
#include <optional>
#include <string>

namespace korvane {

struct AppState;

// The plan for making category n FS active, or the reason it cannot be done, in words. Looks at
// the disk only: the incoming folder must exist, no file or folder of the FS2000 folder may be
// named tmp1 or like the outgoing category's future folder (in any letter case), and the default
// aircraft and FSFSCONV are moved when they are in AIRCRAFT and refused when the incoming folder
// already holds a folder of that name.
struct PlannedActivation {
    std::optional<ActivationPlan> Plan;
    std::string Problem;
    // The incoming category's folder as the checks listed it, for the moves into it.
    std::unique_ptr<FolderIntake> Incoming;
};
PlannedActivation PlanFsActivation(AppState& state, int n);

// The command. Returns the list position to select in both panes afterwards, or nothing when it
// ended without a refresh: n already active, a check refused it, or the journal could not be
// written (all before anything moved). After a failed move the folders are put back and the
// lists refreshed.
std::optional<int> SetFsActive(AppState& state, int n, int p);

} // namespace korvane
