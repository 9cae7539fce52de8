// On POSIX the arguments are the bytes given, taken as they are, and the console takes the
// output as it is.

#include "CliConsole.h"

namespace korvane::cli {

std::vector<std::string> StartConsole(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace korvane::cli
