#pragma once
// The file-system service on the real disk, built on std::filesystem and, where it falls short,
// on the system's own calls (NativeFile.h, NativeFolder.h). Its work is spread by what it does:
// DiskFileSystem.cpp (existence, new folders, resolution, flushing), DiskFolderMoves.cpp,
// DiskRemoval.cpp, DiskFileReading.cpp, DiskFileWriting.cpp, DiskListing.cpp and
// DiskFolderIntake.cpp.

#include "FileSystem.h"

#include <filesystem>
#include <optional>
#include <set>

namespace korvane::disk {

class DiskFileSystem final : public FileSystem {
public:
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    FsStatus CreateFolder(const std::string& path) override;
    FsStatus DeleteFolder(const std::string& path, bool force) override;
    FsStatus MoveFolder(const std::string& source, const std::string& destination) override;
    FsStatus DeleteFile(const std::string& path) override;
    FsStatus DeleteFiles(const std::string& folder, const std::string& pattern) override;
    FsStatus CreateEmptyFile(const std::string& path) override;
    FsStatus WriteFile(const std::string& path, const std::string& bytes) override;
    FsStatus WriteAt(const std::string& path, std::uint64_t offset,
                     const std::string& bytes) override;
    FsResult<std::string> ReadFile(const std::string& path, std::uint64_t maxBytes) override;
    FsResult<std::unique_ptr<InputStream>> OpenRead(const std::string& path) override;
    FsResult<std::unique_ptr<InputStream>> OpenReadIn(const FolderEntry& folder,
                                                      const std::string& name) override;
    FsResult<std::uint64_t> FileSize(const std::string& path) override;
    FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) override;
    FsResult<std::vector<std::string>> Files(const std::string& path) override;
    std::string Resolve(const std::string& path) override;
    FsResult<std::unique_ptr<FolderIntake>> OpenIntake(const std::string& folder) override;

private:
    // A folder whose entries changed: an item was made in it, moved into or out of it, or
    // removed from it.
    void Changed(const std::filesystem::path& folder);

    // Flushes the folders whose entries changed, so that a power cut cannot undo those changes
    // any more. Run before a file is written, so that the catalog and the journal never
    // describe moves the disk may still lose, and before a folder is listed, which every
    // command does at its end to show its result.
    std::optional<FsError> FlushChanged();

    std::set<std::filesystem::path> unflushed_;
};

} // namespace korvane::disk
