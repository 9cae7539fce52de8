/*
 * Stands in for the window's dialogs: each message is written to the error stream and recorded,
 * questions are answered from --yes, and the folder, name and trash dialogs take answers set
 * beforehand through the setters, which must therefore be called before the logic asks.
 */
#include "CliUserInterface.h"

#include "CategoryName.h"
#include "TrashDialogModel.h"

namespace korvane::cli {

// Example: "\r\nHello\r\rWorld\r\n" becomes "\nHello\n\nWorld\n", then "Hello\n\nWorld"; only
// outer blank lines are dropped.
std::string CliUserInterface::PlainText(const std::string& prompt) {
    std::string text;
    text.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r') {
            text += '\n';
            // CR LF counts as one line feed, so the LF is skipped.
            if (i + 1 < prompt.size() && prompt[i + 1] == '\n')
                ++i;
            continue;
        }
        text += prompt[i];
    }
    const auto first = text.find_first_not_of('\n');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of('\n');
    return text.substr(first, last - first + 1);
}

int CliUserInterface::ShowMessage(const std::string& title, const std::string& prompt, int icon,
                                  int buttons) {
    // Answer starts as Ok, which is what an Ok-only message returns.
    CliMessage message{title, PlainText(prompt), icon, buttons, kAnswerOk};
    errors_ << message.Title << '\n';
    if (!message.Text.empty())
        errors_ << message.Text << '\n';
    if (buttons != kButtonsOk) {
        const bool yesNo = buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel;
        if (yes_) {
            message.Answer = yesNo ? kAnswerYes : kAnswerOk;
            errors_ << "(answered " << (yesNo ? "Yes" : "OK") << " by --yes)\n";
        } else {
            message.Answer = yesNo ? kAnswerNo : kAnswerCancel;
            // Stays true for the rest of the run once any question is declined.
            declined_ = true;
            errors_ << "korvane-cli: this question needs an answer; nothing was done. Give --yes "
                       "to answer "
                    << (yesNo ? "Yes" : "OK") << ".\n";
        }
    }
    errors_ << '\n';
    errors_.flush();
    messages_.push_back(std::move(message));
    return messages_.back().Answer;
}

std::optional<std::string> CliUserInterface::AskFsPathText() {
    // Reset is needed because a moved-from optional still holds a value; a second call must read
    // as cancelled.
    std::optional<std::string> answer = std::move(fsPath_);
    fsPath_.reset();
    return answer;
}

std::string CliUserInterface::AskCategoryName(int, const std::string&) {
    std::optional<std::string> answer = std::move(name_);
    name_.reset();
    return answer.value_or(kCanceledAnswer);
}

bool CliUserInterface::ShowTrashDialog(TrashDialogModel& dialog) {
    // Without a tick function the dialog counts as cancelled and no line is changed.
    if (!tick_)
        return false;
    ListModel& list = dialog.TrashLst;
    for (int line = 0; line < list.ListCount(); ++line)
        list.SetSelected(line, tick_(dialog, line));
    return true;
}

} // namespace korvane::cli
