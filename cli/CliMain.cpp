// korvane-cli: the command line of Korvane, for scripts and shortcuts.

#include "CliConsole.h"
#include "CliProgram.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = korvane::cli::StartConsole(argc, argv);
    return korvane::cli::RunCli(arguments, std::cout, std::cerr);
}
