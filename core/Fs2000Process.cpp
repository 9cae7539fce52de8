// Recognising FS2000 by its program's name; the search of the running processes is in
// Fs2000ProcessPosix.cpp and Fs2000ProcessWindows.cpp.

#include "Fs2000Process.h"

#include "Fs2000ProgramName.h"
#include "Text.h"

namespace korvane {

namespace {

constexpr std::string_view kProgramName = "fs2000.exe";

bool IsWordBreak(char c) {
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'';
}

// The part of a word after its last slash or backslash.
std::string_view LastPart(std::string_view word) {
    const auto cut = word.find_last_of("/\\");
    return cut == std::string_view::npos ? word : word.substr(cut + 1);
}

} // namespace

bool NamesFs2000Program(std::string_view word) {
    return EqualsNoCase(LastPart(word), kProgramName);
}

bool CommandLineNamesFs2000(std::string_view commandLine) {
    std::size_t start = 0;
    while (start < commandLine.size()) {
        std::size_t end = start;
        while (end < commandLine.size() && !IsWordBreak(commandLine[end]))
            ++end;
        if (end > start && NamesFs2000Program(commandLine.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace korvane
