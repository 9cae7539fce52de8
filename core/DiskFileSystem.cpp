// The service's own state (the folders still to flush) and its smallest calls.

#include "DiskFileSystem.h"

#include "DiskFailures.h"
#include "DiskFolderIntake.h"
#include "DiskPathText.h"
#include "NativeFile.h"
#include "PathResolver.h"

#include <system_error>

namespace korvane::disk {

namespace fs = std::filesystem;

// Only regular files (through links) count: a pipe or a device named like one of FS2000's
// files is no such file.
bool DiskFileSystem::FileExists(const std::string& path) {
    return fs::is_regular_file(ResolveItem(path).Status);
}

bool DiskFileSystem::FolderExists(const std::string& path) {
    return fs::is_directory(ResolveItem(path).Status);
}

FsStatus DiskFileSystem::CreateFolder(const std::string& path) {
    const char* op = "create the folder";
    const ResolvedPath item = ResolveItem(path);
    std::error_code ec;
    // Resolution has already found a namesake in another letter case, which Windows would
    // treat as the same name.
    if (fs::exists(fs::symlink_status(item.Path, ec))) {
        return Fail(op, item.Text, NameTaken(item.Status));
    }
    const bool created = fs::create_directory(item.Path, ec);
    Changed(item.Path.parent_path());
    if (ec) {
        return Fail(op, item.Text, ec);
    }
    if (!created) {
        return Fail(op, item.Text, kTakenByFolder);
    }
    return {};
}

std::string DiskFileSystem::Resolve(const std::string& path) {
    return ResolveOnDisk(path).Text;
}

FsResult<std::unique_ptr<FolderIntake>> DiskFileSystem::OpenIntake(const std::string& folder) {
    return DiskFolderIntake::Open(folder, unflushed_);
}

void DiskFileSystem::Changed(const fs::path& folder) {
    unflushed_.insert(folder.empty() ? fs::path(".") : folder);
}

std::optional<FsError> DiskFileSystem::FlushChanged() {
    while (!unflushed_.empty()) {
        const fs::path folder = *unflushed_.begin();
        unflushed_.erase(unflushed_.begin());
        std::error_code ec;
        // A folder removed since has nothing left to flush; its parent is in the set.
        if (!fs::is_directory(fs::symlink_status(folder, ec))) {
            continue;
        }
        if (!SyncFolder(folder, ec)) {
            return Fail("flush the changes of the folder", ToUtf8(folder), ec);
        }
    }
    return std::nullopt;
}

} // namespace korvane::disk

namespace korvane {

std::unique_ptr<FileSystem> CreateDiskFileSystem() {
    return std::make_unique<disk::DiskFileSystem>();
}

} // namespace korvane
