#pragma once
// korvane-cli from its arguments to its exit code: the command line, the folders and settings
// the window uses, start-up, the command and its output.

#include <ostream>
#include <string>
#include <vector>

namespace korvane::cli {

// arguments: the program's arguments after its name, as UTF-8.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

// The text of --help.
std::string HelpText();

} // namespace korvane::cli
