#pragma once
// Where korvane-cli finds what the window uses: the folder of the catalog QOR.DAT and the
// settings store. The rules are the window's, so that both programs work on the same catalog
// and the same FS2000 folder:
//
//   catalog   --data-dir DIR; else the program's own folder when a file can be made there (a
//             build, or a copy unpacked by the user) and the program is not installed under a
//             prefix (with its ../share/korvane folder), else the per-user data folder:
//             $XDG_DATA_HOME/korvane or ~/.local/share/korvane, %APPDATA%\korvane on Windows
//   settings  --settings FILE (an INI file); else on Windows the registry key
//             HKEY_CURRENT_USER\Software\VB and VBA Program Settings\QOR\Settings, elsewhere
//             $XDG_CONFIG_HOME/QOR/QOR.ini or ~/.config/QOR/QOR.ini

#include <optional>
#include <string>

namespace korvane {
class FileSystem;
}

namespace korvane::cli {

// The folder that holds the running program, without a trailing separator; empty when the
// system does not tell.
std::string ProgramFolder();

// A folder given on the command line as the logic expects folders: absolute, without "." and
// ".." steps, with native separators, ending with the separator.
std::string FolderText(const std::string& folder);
// A file given on the command line: absolute, with native separators.
std::string FileText(const std::string& file);

// True when a file can be made in folder (and is removed again).
bool FolderIsWritable(FileSystem& fso, const std::string& folder);

// Makes folder and the folders above it that are missing. False when it cannot.
bool MakeFolders(const std::string& folder);

// The catalog's folder when none is given, by the rule above, ending with the separator.
std::string DefaultDataDir(FileSystem& fso);
// The rule for a program in programDir.
std::string ChooseDataDir(FileSystem& fso, const std::string& programDir,
                          const std::string& perUserDir);

// The INI file of the user's own settings of an application, when they are kept in a file
// (nothing on Windows, where they are in the registry).
std::optional<std::string> UserSettingsFile(const std::string& app);

} // namespace korvane::cli
