#pragma once
// The handler shared by the four category buttons of the main window.

namespace korvane {

struct AppState;

enum CatCmdIndex : int {
    kCreateCategory = 0,
    kRenameCategory = 1,
    kDeleteCategory = 2,
    kSetFsActiveCategory = 3,
};

// The Click of CatCmd(index): reads the selected line of CatLst(CatPane), runs the command and,
// unless it ended early, refills both category lists and selects a line in each.
void CatCmdClick(AppState& state, int index);

// Refills the category lists of pane 0 and then pane 1 and selects position in each; each
// selection raises the list's Click, so both panes list their category's aircraft.
void RefreshCategoryLists(AppState& state, int position);

} // namespace korvane
