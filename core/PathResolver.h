#pragma once
// Finding a path as it is spelled on disk, and turning program text into file-system paths.
//
// FS2000 was made for Windows, where "AIRCRAFT", "Aircraft" and "aircraft" name the same folder.
// Under Wine on a case-sensitive file system the folders keep whatever spelling the installer
// gave them, so every path the program builds is matched one component at a time: the exact
// name when it exists, else the entry that equals it ignoring case.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// UTF-8 program text to a path of the system, and back.
std::filesystem::path ToFsPath(std::string_view utf8);
std::string ToUtf8(const std::filesystem::path& path);

// True for the separators the program's paths may hold ('/' everywhere, '\' on Windows too).
bool IsSeparator(char c);

struct ResolvedPath {
    std::string Text;           // the path as spelled on disk (missing components as given)
    std::filesystem::path Path; // the same path for the system calls
    std::filesystem::file_status
        Status; // of the path, symbolic links followed; not_found if missing
};

// The path as spelled on disk. Costs one status call when the path exists as given; otherwise
// the folders along the path are listed, from the deepest one that exists.
ResolvedPath ResolveOnDisk(std::string_view utf8);

// The entries of folder whose names equal name ignoring case, in byte order. Empty when there
// are none or the folder cannot be listed.
std::vector<std::string> NamesMatchingNoCase(const std::filesystem::path& folder,
                                             std::string_view name);

} // namespace korvane
