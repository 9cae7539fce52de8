/*
 * Builds the failure messages of the category commands: FailurePrompt lays out what failed, the
 * system's description and an outcome, and UndoReport gathers failed undo steps into that outcome.
 */
#include "CommandMessages.h"

#include "AppState.h"
#include "FileSystem.h"
#include "Text.h"
#include "UserInterface.h"

namespace korvane {

std::string CarefulTitle() {
    return std::string(kAppTitle) + " - Carefull !";
}

void ReportFailure(AppState& state, const std::string& prompt) {
    state.Ui.ShowMessage(CarefulTitle(), prompt, kIconError, kButtonsOk);
}

std::string FailurePrompt(const std::string& what, const FsError& error,
                          const std::string& outcome) {
    std::string prompt = std::string(kCrLf) + what + kCrLf + kCrLf + error.Describe();
    if (!outcome.empty())
        prompt += std::string(kCrLf) + kCrLf + outcome;
    return prompt;
}

void UndoReport::Add(const FsStatus& step) {
    // Only failed steps are kept, so Complete stays true while every undo so far worked.
    if (!step)
        failures_.push_back(step.error().Describe());
}

std::string UndoReport::Outcome() const {
    if (failures_.empty())
        return "Nothing was changed.";
    std::string text = "Korvane could not undo every step:";
    for (const std::string& failure : failures_)
        text += kCrLf + failure;
    return text;
}

} // namespace korvane
