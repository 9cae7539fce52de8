#pragma once
// Whether FS2000 is running now.
//
// Moving aircraft folders under a running FS2000 makes it fail or crash (under Wine the moves
// even succeed under its feet), so every command that moves or deletes folders asks first.
//
// Windows: the system's process list; a process whose program file is named fs2000.exe counts
// when its file is this FS2000 folder's FS2000.exe, or when the system will not say which file
// it runs (a process of another user or an elevated one). An FS2000 of another folder does not
// count.
//
// Linux: every process whose command line names fs2000.exe, in any letter case, as one of its
// words or as the last part of a path (Wine shows the Windows program's own command line, such
// as C:\Program Files\FS2000\FS2000.EXE). The folder is not matched: Wine names the program by
// its Windows path, which cannot be tied to a Linux folder with certainty, so any running FS2000
// counts. Processes of other users are seen unless the system hides them (/proc mounted with
// hidepid).

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// A few words on the running FS2000 found ("process 4242: C:\...\FS2000.EXE"), or nothing when
// none runs. fsPath is the FS2000 folder, ending with the separator.
std::optional<std::string> FindRunningFs2000(const std::string& fsPath);

// Whether a command line names fs2000.exe in any letter case. The arguments are separated by
// NUL bytes, as Linux keeps them; each argument is also split at blanks and quotes, so that a
// whole Windows command line given as one argument is understood too.
bool CommandLineNamesFs2000(std::string_view commandLine);

} // namespace korvane
