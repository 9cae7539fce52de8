#pragma once
// How the disk service words a failure: the operation, the path and the reason in plain words.

#include "FileSystem.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace korvane::disk {

inline constexpr const char* kTakenByFolder = "a folder of that name already exists";
inline constexpr const char* kTakenByFile = "a file of that name already exists";
inline constexpr const char* kIsFolder = "it is a folder, not a file";
inline constexpr const char* kIsFile = "it is a file, not a folder";
inline constexpr const char* kReadOnly = "the file is read-only";
inline constexpr const char* kNotRegular =
    "it is not a regular file (a pipe, a device or the like)";
inline constexpr const char* kIntoItself =
    "a folder cannot be moved into itself or into one of its own subfolders";
inline constexpr const char* kOtherDrive =
    "the destination is on another drive, and folders are only moved within one drive";

// The system's reason in plain words: "no such file or directory", "permission denied".
std::string ReasonOf(const std::error_code& ec);

FsError Fail(std::string operation, std::string path, std::string reason);
FsError Fail(std::string operation, std::string path, const std::error_code& ec);
// The failure for a path that does not exist.
FsError Missing(std::string operation, std::string path);
// Why a name is taken: by a folder or by a file.
const char* NameTaken(const std::filesystem::file_status& status);

} // namespace korvane::disk
