#pragma once
// The two transfer buttons: the aircraft selected in one pane move into the category selected in
// the other pane.

#include "AppState.h"

namespace korvane {

// The Click of TrfBtn(sourcePane): TrfBtn(0) moves from the left pane to the right one,
// TrfBtn(1) from the right pane to the left one.
void TrfBtnClick(AppState& state, int sourcePane);

} // namespace korvane
