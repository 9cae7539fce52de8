#pragma once
// A user interface for tests: records every message and answers from scripts.

#include "UserInterface.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane::test {

struct ShownMessage {
    std::string Title;
    std::string Prompt;
    int Icon = 0;
    int Buttons = 0;
};

class ScriptedUi : public UserInterface {
public:
    // Answers given to ShowMessage in turn; when they run out the answer is Ok (1).
    std::deque<int> MessageAnswers;
    // Texts given by the FS2000 folder dialog in turn; nullopt is Cancel. When they run out the
    // answer is Cancel.
    std::deque<std::optional<std::string>> FsPathAnswers;
    // Answers of the category name dialog in turn; when they run out: "CANCELED".
    std::deque<std::string> CategoryNameAnswers;
    // Acts on the trash dialog (ticks lines) and returns OK (true) or Cancel; when empty: Cancel.
    std::deque<std::function<bool(TrashDialogModel&)>> TrashDialogActions;

    std::vector<ShownMessage> Messages;
    std::vector<std::pair<int, std::string>> CategoryNameCalls; // mode, current name
    int FsPathDialogShown = 0;
    int TrashDialogShown = 0;
    std::vector<std::int32_t> ForeColorsApplied;

    int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                    int buttons) override;
    std::optional<std::string> AskFsPathText() override;
    void ApplyForeColor(std::int32_t color) override;
    std::string AskCategoryName(int mode, const std::string& currentName) override;
    bool ShowTrashDialog(TrashDialogModel& dialog) override;

    // All prompts joined, for "a message named X" checks.
    std::string AllPrompts() const;
};

} // namespace korvane::test
