#pragma once
// The base of the tests' file-system wrappers: every call goes on to another service unchanged,
// so that a wrapper overrides only the calls it records, fails or bends.
//
// OpenReadIn and OpenIntake keep the interface's own versions, which are built on OpenRead,
// SubFolders, Files and MoveFolder of this same object: a wrapper that watches those calls sees
// the reads and moves made through a listed folder or an intake too. A wrapper that must hand
// them on whole overrides them itself.

#include "FileSystem.h"

namespace korvane::test {

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}
    // Wrapping another wrapper must wrap it, never copy it.
    ForwardingFileSystem(const ForwardingFileSystem&) = delete;
    ForwardingFileSystem& operator=(const ForwardingFileSystem&) = delete;

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    FsStatus CreateFolder(const std::string& path) override;
    FsStatus DeleteFolder(const std::string& path, bool force = false) override;
    FsStatus MoveFolder(const std::string& source, const std::string& destination) override;
    FsStatus DeleteFile(const std::string& path) override;
    FsStatus DeleteFiles(const std::string& folder, const std::string& pattern) override;
    FsStatus CreateEmptyFile(const std::string& path) override;
    FsStatus WriteFile(const std::string& path, const std::string& bytes) override;
    FsStatus WriteAt(const std::string& path, std::uint64_t offset,
                     const std::string& bytes) override;
    FsResult<std::string> ReadFile(const std::string& path, std::uint64_t maxBytes) override;
    FsResult<std::unique_ptr<InputStream>> OpenRead(const std::string& path) override;
    FsResult<std::uint64_t> FileSize(const std::string& path) override;
    FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) override;
    FsResult<std::vector<std::string>> Files(const std::string& path) override;
    std::string Resolve(const std::string& path) override;

protected:
    FileSystem& inner_;
};

} // namespace korvane::test
