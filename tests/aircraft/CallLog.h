#pragma once
// A file-system service for tests that records every call it forwards, with its outcome, so that
// a test can tell which operation an injected failure hit.

#include "ForwardingFileSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace korvane::test {

struct LoggedCall {
    std::string Operation; // the method's name: "MoveFolder", "SubFolders", ...
    std::string Path;      // its first path
    std::string Path2;     // a move's destination
    bool Ok = true;
    std::string Reason; // the failure's reason
};

class CallLog : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    std::vector<LoggedCall> Calls;
    // Called after each call that FaultyFileSystem would count (all but the questions about
    // existence and Resolve) has gone through, with their number so far: a kill test ends its
    // process there.
    std::function<void(long)> AfterCountedCall;
    // The first call that failed for the given reason, or null.
    const LoggedCall* FirstFailure(const std::string& reason) const;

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
    // Logged as "OpenIntake"; each move into it is logged as the MoveFolder it stands for.
    FsResult<std::unique_ptr<FolderIntake>> OpenIntake(const std::string& folder) override;

private:
    class Intake;

    FsStatus Log(const char* operation, const std::string& path, FsStatus status,
                 const std::string& path2 = {});
    template <class T>
    FsResult<T> Log(const char* operation, const std::string& path, FsResult<T> result) {
        Calls.push_back(
            {operation, path, {}, result.ok(), result.ok() ? "" : result.error().Reason});
        CountedCallDone();
        return result;
    }

    void CountedCallDone();

    long counted_ = 0;
};

} // namespace korvane::test
