/*
 * Moves the aircraft selected in one pane into the category selected in the other pane, one folder
 * at a time through a single AircraftMover, so the target is listed once. The target and the
 * FS2000 check come first, so a refused command touches nothing. Each aircraft that stays goes
 * into a MoveReport, and both panes are listed again before that report is shown.
 */
#include "Transfer.h"

#include "AircraftLists.h"
#include "AircraftMove.h"
#include "Fs2000Guard.h"
#include "MoveReport.h"
#include "Text.h"
#include "UserInterface.h"

namespace korvane {

namespace {

constexpr const char* kProgressWhat = "Transferring the aircraft";

const char* PaneName(int pane) {
    return pane == 0 ? "left" : "right";
}

void RefuseDefaultAircraft(AppState& state, const std::string& title) {
    state.MsgText = title + " is the default aircraft for Flight Simulator !" + kCrLf + kCrLf +
                    "This aircraft must stay in the FS active category." + kCrLf + kCrLf + title +
                    " won't be transferred...";
    state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !", state.MsgText, kIconError,
                         kButtonsOk);
}

// Without a category in the target pane the aircraft have nowhere to go; say so before anything
// moves rather than after.
void RefuseWithoutTarget(AppState& state, int targetPane) {
    state.MsgText = std::string(kCrLf) + "No category is selected in the " + PaneName(targetPane) +
                    " pane." + kCrLf + kCrLf +
                    "Select there the category that must receive the aircraft, then transfer "
                    "again. Nothing was moved.";
    state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !", state.MsgText, kIconWarning,
                         kButtonsOk);
}

} // namespace

void TrfBtnClick(AppState& state, int sourcePane) {
    const int S = sourcePane;
    // Any source other than 0 is taken as the right pane, so the target is then the left one.
    const int T = S == 0 ? 1 : 0;
    const std::optional<MoveTarget> target = SelectedCategoryTarget(state, T);
    if (!target) {
        RefuseWithoutTarget(state, T);
        return;
    }
    if (RefuseWhileFs2000Runs(state))
        return;

    const ListModel& planes = state.Controls.PlanesLst.at(static_cast<std::size_t>(S));
    const auto& entries = state.PaneAircraft.at(static_cast<std::size_t>(S));
    MoveReport report("transferred");
    AircraftMover mover(state, *target);
    const int L = planes.ListCount();
    const long total = planes.SelectedCount();
    long done = 0;
    for (int i = 0; i < L; ++i) {
        if (!planes.Selected(i))
            continue;
        // The value passed is the count before this aircraft, so the bar runs from 0 to total
        // minus one. A refused default aircraft still advances it.
        state.Ui.Progress(kProgressWhat, done++, total);
        const AircraftEntry& e = entries.at(static_cast<std::size_t>(planes.ItemData(i)));
        const std::string title = TrimRight(e.Title);
        // A default aircraft gets its own message at once and no line in the report: it is refused
        // by rule, not by a failed move.
        if (e.IsDefault != 0) {
            RefuseDefaultAircraft(state, title);
            continue;
        }
        const std::string source = MovePath(e);
        if (auto why = mover.Move(source))
            report.Add(title, FolderName(source), *why);
    }

    state.Ui.Progress(kProgressWhat, 0, 0);
    CatLstClick(state, 0);
    CatLstClick(state, 1);
    // Told once the panes show what is really on disk.
    report.Show(state);
}

} // namespace korvane
