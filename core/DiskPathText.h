#pragma once
// Path text as the disk service takes it apart and puts it together.

#include "FileSystem.h"
#include "PathResolver.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace korvane::disk {

// The path without trailing separators, since they mean nothing to an operation on one item;
// a root ("/", "C:\") keeps its separator.
std::string WithoutTrailingSeparators(std::string_view path);

// The path as spelled on disk, trailing separators left out.
ResolvedPath ResolveItem(std::string_view path);

// folder, the separator and name. Inline, as a listing calls it once per entry.
inline std::string JoinName(const std::string& folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined += folder;
    if (!folder.empty() && !IsSeparator(folder.back())) {
        joined += kSep;
    }
    joined += name;
    return joined;
}

// Splits a path without trailing separators into its folder and its last name.
std::pair<std::string, std::string> SplitLast(const std::string& path);

// The last name of a path and the folder it is in (the folder keeps a root's separator: "/x"
// gives "/" and "x"). Empty names when the path has no separator or ends with one.
std::pair<std::string, std::string> FolderAndName(const std::string& path);

// True when path is base or lies inside it; both paths are canonical.
bool IsSameOrInside(const std::filesystem::path& path, const std::filesystem::path& base);

} // namespace korvane::disk
