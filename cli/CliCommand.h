#pragma once
// The commands of korvane-cli. Each one drives the window's own logic on the application state
// (the same lists, selections and button handlers), so that the refusals, the clashes, the
// journal and the messages are the window's; then it looks at the disk to tell what was done.

#include "CliOptions.h"

#include <ostream>
#include <string>

namespace korvane {
struct AppState;
}

namespace korvane::cli {

class CliUserInterface;
class JsonWriter;

struct CommandContext {
    AppState& State;
    CliUserInterface& Ui;
    std::ostream& Errors; // korvane-cli's own refusals go here, besides the window's messages
};

struct CommandOutcome {
    int ExitCode = 0;
    std::string Text;  // what the standard output shows without --json
    std::string Error; // korvane-cli's own refusal, when there is one
};

// Runs the command on a state that has been started up. Writes the command's own members of the
// JSON document into json, inside its open object.
CommandOutcome RunCommand(CommandContext& context, const CliOptions& options, JsonWriter& json);

} // namespace korvane::cli
