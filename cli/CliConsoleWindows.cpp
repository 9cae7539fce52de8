// The command line and the console on Windows, which hands out UTF-16 arguments and translates
// line ends unless told not to.

#include "CliConsole.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <utility>

namespace korvane::cli {

std::vector<std::string> StartConsole(int, char**) {
    // Lines end in "\n" as on every other system, so that a script reads the same text and JSON
    // wherever korvane-cli runs (PowerShell and cmd take such lines as they are).
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), length, nullptr, nullptr);
        arguments.push_back(std::move(text));
    }
    LocalFree(wide);
    // The output is UTF-8; the console shows it as such.
    SetConsoleOutputCP(CP_UTF8);
    return arguments;
}

} // namespace korvane::cli
