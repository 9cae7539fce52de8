#pragma once
// What removing files and folders does differently on each system (DiskRemovalPosix.cpp,
// DiskRemovalWindows.cpp).

#include <filesystem>
#include <system_error>

namespace korvane::disk {

// Removes an empty folder.
bool RemoveEmptyFolder(const std::filesystem::path& folder, std::error_code& ec);

// Readies a read-only file for a forced delete, where the system refuses to delete one.
void LetReadOnlyFileGo(const std::filesystem::path& file, std::error_code& ec);
// Whether the system deletes a read-only file as it is (LetReadOnlyFileGo does nothing).
bool ReadOnlyFilesGoAsTheyAre();

} // namespace korvane::disk
