#pragma once
// The command line and the console of korvane-cli, as each system hands them over
// (CliConsolePosix.cpp, CliConsoleWindows.cpp).

#include <string>
#include <vector>

namespace korvane::cli {

// Readies the console for the program's output (UTF-8 text, lines ending in "\n") and gives the
// arguments after the program's name as UTF-8 text, whatever the system's code page.
std::vector<std::string> StartConsole(int argc, char** argv);

} // namespace korvane::cli
