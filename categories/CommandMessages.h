#pragma once
// The titles and the failure report shared by the category commands.

#include <string>
#include <vector>

namespace korvane {

struct AppState;
struct FsError;
class FsStatus;

// The application title followed by " - Carefull !", the title of the commands' warnings.
std::string CarefulTitle();

// Shows that a step failed, as an error with an Ok button.
void ReportFailure(AppState& state, const std::string& prompt);

// CR LF, what failed, a blank line, the system's words, and what was done about it.
std::string FailurePrompt(const std::string& what, const FsError& error,
                          const std::string& outcome);

// Collects the undo steps of a failed command and says how far putting things back went.
class UndoReport {
public:
    // Notes one undo step; a failed one is named in the outcome.
    void Add(const FsStatus& step);
    bool Complete() const { return failures_.empty(); }
    // "Nothing was changed." when every step was undone, else what could not be undone.
    std::string Outcome() const;

private:
    std::vector<std::string> failures_;
};

} // namespace korvane
