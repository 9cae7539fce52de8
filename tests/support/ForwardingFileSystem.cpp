/*
 * Passes each call to inner_ with its arguments unchanged and returns the inner result. Only a
 * reference is held, so the inner service must outlive the wrapper. OpenReadIn and OpenIntake are
 * not defined here, so they run the interface's versions against this object.
 */
#include "ForwardingFileSystem.h"

namespace korvane::test {

// The existence questions forward like the rest, and FaultyFileSystem leaves them uncounted.
bool ForwardingFileSystem::FileExists(const std::string& path) {
    return inner_.FileExists(path);
}

bool ForwardingFileSystem::FolderExists(const std::string& path) {
    return inner_.FolderExists(path);
}

FsStatus ForwardingFileSystem::CreateFolder(const std::string& path) {
    return inner_.CreateFolder(path);
}

// force is passed on as given. The header's default applies only to calls made through this type,
// since default arguments follow the static type.
FsStatus ForwardingFileSystem::DeleteFolder(const std::string& path, bool force) {
    return inner_.DeleteFolder(path, force);
}

FsStatus ForwardingFileSystem::MoveFolder(const std::string& source,
                                          const std::string& destination) {
    return inner_.MoveFolder(source, destination);
}

FsStatus ForwardingFileSystem::DeleteFile(const std::string& path) {
    return inner_.DeleteFile(path);
}

FsStatus ForwardingFileSystem::DeleteFiles(const std::string& folder, const std::string& pattern) {
    return inner_.DeleteFiles(folder, pattern);
}

FsStatus ForwardingFileSystem::CreateEmptyFile(const std::string& path) {
    return inner_.CreateEmptyFile(path);
}

FsStatus ForwardingFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    return inner_.WriteFile(path, bytes);
}

FsStatus ForwardingFileSystem::WriteAt(const std::string& path, std::uint64_t offset,
                                       const std::string& bytes) {
    return inner_.WriteAt(path, offset, bytes);
}

FsResult<std::string> ForwardingFileSystem::ReadFile(const std::string& path,
                                                     std::uint64_t maxBytes) {
    return inner_.ReadFile(path, maxBytes);
}

FsResult<std::unique_ptr<InputStream>> ForwardingFileSystem::OpenRead(const std::string& path) {
    return inner_.OpenRead(path);
}

FsResult<std::uint64_t> ForwardingFileSystem::FileSize(const std::string& path) {
    return inner_.FileSize(path);
}

FsResult<std::vector<FolderEntry>> ForwardingFileSystem::SubFolders(const std::string& path) {
    return inner_.SubFolders(path);
}

FsResult<std::vector<std::string>> ForwardingFileSystem::Files(const std::string& path) {
    return inner_.Files(path);
}

// Resolve returns whatever the inner service makes of the path.
std::string ForwardingFileSystem::Resolve(const std::string& path) {
    return inner_.Resolve(path);
}

} // namespace korvane::test
