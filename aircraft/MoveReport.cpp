#include "MoveReport.h"

#include "Text.h"
#include "UserInterface.h"

namespace korvane {

void MoveReport::Add(const std::string& title, const std::string& folder,
                     const std::string& reason) {
    // A title may be empty (an unreadable aircraft file) or shared by several aircraft; the
    // folder name tells them apart.
    std::string who =
        title.empty() ? "Folder \"" + folder + "\"" : title + " (folder \"" + folder + "\")";
    lines_.push_back(who + ": " + reason + ".");
}

std::string MoveReport::Prompt() const {
    std::string prompt = Count() == 1 ? "1 aircraft was not " + what_ + "; it stays where it was:"
                                      : std::to_string(Count()) + " aircraft were not " + what_ +
                                            "; they stay where they were:";
    prompt += kCrLf;
    for (const std::string& line : lines_)
        prompt += kCrLf + line;
    return prompt;
}

void MoveReport::Show(AppState& state) const {
    if (Empty())
        return;
    state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !", Prompt(), kIconError,
                         kButtonsOk);
}

} // namespace korvane
