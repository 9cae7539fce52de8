#pragma once
// The system's part of CliFolders (CliFoldersPosix.cpp, CliFoldersWindows.cpp), and the path
// conversions both use.

#include <filesystem>
#include <string>

namespace korvane::cli {

std::filesystem::path PathFromUtf8(const std::string& utf8);
// The path as UTF-8 text with the system's own separators.
std::string PathToUtf8(const std::filesystem::path& path);

// The per-user data folder of korvane (see CliFolders.h), without a trailing separator.
std::string PerUserDataDir();

} // namespace korvane::cli
