#pragma once
// The aircraft of one command that did not move, told to the user in one message once the
// command is over, instead of one message per aircraft in the middle of the work.

#include "AppState.h"

#include <string>
#include <vector>

namespace korvane {

class MoveReport {
public:
    // what: the past participle of the command, as in "were not transferred".
    explicit MoveReport(std::string what) : what_(std::move(what)) {}

    // title: the aircraft's title, trailing blanks removed (may be empty); folder: its folder's
    // own name; reason: why it stayed, in plain words.
    void Add(const std::string& title, const std::string& folder, const std::string& reason);
    bool Empty() const { return lines_.empty(); }
    int Count() const { return static_cast<int>(lines_.size()); }

    // The message: how many aircraft stayed, then one line per aircraft with its reason.
    std::string Prompt() const;
    // Shows the message when an aircraft stayed; nothing otherwise.
    void Show(AppState& state) const;

private:
    std::string what_;
    std::vector<std::string> lines_;
};

} // namespace korvane
