#pragma once
// The trash dialog as plain data: what its labels and buttons read, its tick-box list and the
// Select All state. The trash commands fill it and read the ticks back; the Qt dialog only draws
// it and forwards the user's clicks.

#include "AppState.h"
#include "ListModel.h"

#include <cstdint>
#include <string>

namespace korvane {

inline constexpr const char* kSelectAllCaption = "S e l e c t  A l l";
inline constexpr const char* kUnselectAllCaption = "U n s e l e c t  A l l";
inline constexpr const char* kTrashTitleDesign = "Aircraft Trash";

struct TrashDialogModel {
    TrashDialogModel() = default;
    TrashDialogModel(const TrashDialogModel&) = delete;
    TrashDialogModel& operator=(const TrashDialogModel&) = delete;

    // The mode the dialog was opened in: kTrue sends aircraft to the trash, kFalse restores.
    std::int16_t TrashDeleting = kFalse;
    std::string TrashTitle = kTrashTitleDesign;
    std::string TrashPrompt;
    // One line per candidate aircraft; a ticked line is one to act on.
    ListModel TrashLst{ListModel::Selection::Ticks};
    // Flipped by each press of Command1; the hand-set ticks are never looked at.
    bool AllSelected = false;
    std::string Command1 = kSelectAllCaption;
    // The colour of the prompt, of the list's text and of the bar between them (&H00BBGGRR).
    std::int32_t ForeColor = kCyan;

    // The Click of Command1: ticks every line, or clears every tick, and names the next press.
    void Command1Click();
};

} // namespace korvane
