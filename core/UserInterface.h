#pragma once
// Everything that waits for the user goes through this interface. The Qt program implements it
// with real windows; the tests implement it with scripted answers.

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

class ListModel;

// Icons and button layouts of the message dialog, with the answers it returns.
enum MsgIcon : int { kIconQuestion = 0, kIconInformation = 1, kIconWarning = 2, kIconError = 3 };
enum MsgButtons : int {
    kButtonsOk = 0,
    kButtonsOkCancel = 1,
    kButtonsYesNoCancel = 3,
    kButtonsYesNo = 4
};
enum MsgAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// What the trash dialog shows and hands back.
struct TrashDialogModel;

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // The modal message dialog. Returns the answer of the button pressed.
    virtual int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                            int buttons) = 0;

    // Shows the FS2000 folder dialog modally and returns the text the user left in it when
    // pressing OK, or nothing when the user pressed Cancel (the program then ends). The dialog
    // keeps its text between calls.
    virtual std::optional<std::string> AskFsPathText() = 0;

    // Gives the main window's lists and prompt labels the display colour. The first call creates
    // the main window (its load runs then).
    virtual void ApplyForeColor(std::int32_t color) = 0;

    // The category name dialog: mode non-zero creates, zero renames. Returns the typed name or
    // "CANCELED".
    virtual std::string AskCategoryName(int mode, const std::string& currentName) = 0;

    // Shows the trash dialog modally; true when the user pressed OK. The ticks are in the model.
    virtual bool ShowTrashDialog(TrashDialogModel& dialog) = 0;

    // Long work: shown while it runs so the window keeps painting. total 0 ends it.
    virtual void Progress(const std::string& /*what*/, long /*done*/, long /*total*/) {}

    // Repaints the main window at once.
    virtual void Repaint() {}
};

} // namespace korvane
