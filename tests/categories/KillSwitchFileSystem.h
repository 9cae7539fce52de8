#pragma once
// A file-system service for crash tests: forwards to another one and kills its own process
// (SIGKILL, no clean-up of any kind) right after the k-th counted call has gone through. Counts
// the same calls as FaultyFileSystem (all but FileExists, FolderExists and Resolve) and keeps
// their names in order, so a test can find the number of a given step.

#include "ForwardingFileSystem.h"

#include <csignal>
#include <string>
#include <vector>

namespace korvane::test {

class KillSwitchFileSystem : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // 1-based; 0 means never.
    void KillAfter(long k) {
        killAfter_ = k;
        Log.clear();
    }

    // The counted calls since KillAfter, by operation name ("MoveFolder", "WriteAt", ...).
    std::vector<std::string> Log;

    FsStatus CreateFolder(const std::string& path) override {
        return Counted("CreateFolder", inner_.CreateFolder(path));
    }
    FsStatus DeleteFolder(const std::string& path, bool force = false) override {
        return Counted("DeleteFolder", inner_.DeleteFolder(path, force));
    }
    FsStatus MoveFolder(const std::string& source, const std::string& destination) override {
        return Counted("MoveFolder", inner_.MoveFolder(source, destination));
    }
    FsStatus DeleteFile(const std::string& path) override {
        return Counted("DeleteFile", inner_.DeleteFile(path));
    }
    FsStatus DeleteFiles(const std::string& folder, const std::string& pattern) override {
        return Counted("DeleteFiles", inner_.DeleteFiles(folder, pattern));
    }
    FsStatus CreateEmptyFile(const std::string& path) override {
        return Counted("CreateEmptyFile", inner_.CreateEmptyFile(path));
    }
    FsStatus WriteFile(const std::string& path, const std::string& bytes) override {
        return Counted("WriteFile", inner_.WriteFile(path, bytes));
    }
    FsStatus WriteAt(const std::string& path, std::uint64_t offset,
                     const std::string& bytes) override {
        return Counted("WriteAt", inner_.WriteAt(path, offset, bytes));
    }
    FsResult<std::string> ReadFile(const std::string& path, std::uint64_t maxBytes) override {
        return Counted("ReadFile", inner_.ReadFile(path, maxBytes));
    }
    FsResult<std::unique_ptr<InputStream>> OpenRead(const std::string& path) override {
        return Counted("OpenRead", inner_.OpenRead(path));
    }
    FsResult<std::uint64_t> FileSize(const std::string& path) override {
        return Counted("FileSize", inner_.FileSize(path));
    }
    FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) override {
        return Counted("SubFolders", inner_.SubFolders(path));
    }
    FsResult<std::vector<std::string>> Files(const std::string& path) override {
        return Counted("Files", inner_.Files(path));
    }

private:
    template <class T> T Counted(const char* operation, T result) {
        Log.emplace_back(operation);
        if (killAfter_ != 0 && static_cast<long>(Log.size()) == killAfter_)
            std::raise(SIGKILL);
        return result;
    }

    long killAfter_ = 0;
};

} // namespace korvane::test
