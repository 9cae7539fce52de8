/*
 * Gives each UserInterface call a scripted answer and records the call. Every method logs its
 * arguments or bumps a counter first, then pops the front of its own queue. When that queue is
 * empty it falls back to a fixed answer instead: Ok, Cancel (nullopt), "CANCELED", or false.
 */
#include "ScriptedUi.h"

namespace korvane::test {

int ScriptedUi::ShowMessage(const std::string& title, const std::string& prompt, int icon,
                            int buttons) {
    // The message is recorded before the answer is picked, so defaulted answers still show in
    // Messages.
    Messages.push_back({title, prompt, icon, buttons});
    if (MessageAnswers.empty())
        return kAnswerOk;
    int answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::AskFsPathText() {
    // The count rises on every call, including calls answered with Cancel.
    ++FsPathDialogShown;
    if (FsPathAnswers.empty())
        return std::nullopt;
    auto answer = FsPathAnswers.front();
    FsPathAnswers.pop_front();
    return answer;
}

void ScriptedUi::ApplyForeColor(std::int32_t color) {
    ForeColorsApplied.push_back(color);
}

std::string ScriptedUi::AskCategoryName(int mode, const std::string& currentName) {
    CategoryNameCalls.emplace_back(mode, currentName);
    if (CategoryNameAnswers.empty())
        return "CANCELED";
    auto answer = CategoryNameAnswers.front();
    CategoryNameAnswers.pop_front();
    return answer;
}

bool ScriptedUi::ShowTrashDialog(TrashDialogModel& dialog) {
    ++TrashDialogShown;
    if (TrashDialogActions.empty())
        return false;
    auto action = TrashDialogActions.front();
    TrashDialogActions.pop_front();
    // The action may change the dialog model, for example by ticking lines, before its result
    // becomes OK (true) or Cancel.
    return action(dialog);
}

std::string ScriptedUi::AllPrompts() const {
    std::string all;
    for (const auto& m : Messages)
        all += m.Title + "\n" + m.Prompt + "\n";
    return all;
}

} // namespace korvane::test
