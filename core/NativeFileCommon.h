#pragma once
// What the two systems' NativeFile code shares (NativeFilePosix.cpp, NativeFileWindows.cpp).

#include <cstddef>
#include <filesystem>

namespace korvane {

// The most one system call reads or writes; larger requests are split.
inline constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Tells the watcher set with WatchFolderSyncs, if any, that folder was flushed.
void FolderSynced(const std::filesystem::path& folder);

} // namespace korvane
