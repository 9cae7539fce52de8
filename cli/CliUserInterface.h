#pragma once
// The user interface of the logic for korvane-cli, which never waits for anyone:
//   - each message of the window's message dialog is written to the error stream in the same
//     words (its title on the first line) and kept for the JSON document;
//   - a message that asks (Ok and Cancel, Yes and No) is answered Ok or Yes when the user gave
//     --yes; otherwise it is answered Cancel or No, and the error stream says that the command
//     needs --yes;
//   - the FS2000 folder dialog hands over the folder given with --fs, once, and then counts as
//     cancelled;
//   - the category name dialog hands over the name given on the command line, once;
//   - the trash dialog ticks the lines that the command chose and counts as OK.
// Nothing is ever read from the standard input.

#include "UserInterface.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvane::cli {

struct CliMessage {
    std::string Title;
    std::string Text; // the prompt with plain line feeds, without the dialog's blank lines
    int Icon = 0;
    int Buttons = 0;
    int Answer = 0;
};

class CliUserInterface final : public UserInterface {
public:
    CliUserInterface(std::ostream& errors, bool yes) : errors_(errors), yes_(yes) {}

    void SetFsPathAnswer(std::optional<std::string> folder) { fsPath_ = std::move(folder); }
    void SetCategoryNameAnswer(std::optional<std::string> name) { name_ = std::move(name); }
    // Which lines of the trash dialog to tick; without it the dialog is cancelled.
    void SetTrashTicks(std::function<bool(const TrashDialogModel&, int line)> tick) {
        tick_ = std::move(tick);
    }

    int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                    int buttons) override;
    std::optional<std::string> AskFsPathText() override;
    void ApplyForeColor(std::int32_t) override {}
    std::string AskCategoryName(int mode, const std::string& currentName) override;
    bool ShowTrashDialog(TrashDialogModel& dialog) override;

    const std::vector<CliMessage>& Messages() const { return messages_; }
    // A question was answered Cancel or No because --yes was not given.
    bool DeclinedQuestion() const { return declined_; }

    // The words of a prompt as a terminal shows them: CR LF and lone CR as line feeds, without
    // the blank lines the dialog puts around them.
    static std::string PlainText(const std::string& prompt);

private:
    std::ostream& errors_;
    bool yes_;
    std::optional<std::string> fsPath_;
    std::optional<std::string> name_;
    std::function<bool(const TrashDialogModel&, int)> tick_;
    std::vector<CliMessage> messages_;
    bool declined_ = false;
};

} // namespace korvane::cli
