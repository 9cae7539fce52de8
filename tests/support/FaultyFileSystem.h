#pragma once
// A file-system service for tests: forwards to another service and fails the k-th call.
//
// Every operation that can fail (all but FileExists, FolderExists and Resolve) counts as one
// call. With FailAt(k) set, the k-th counted call returns an error whose reason is "injected
// failure"; the calls before and after it go through. The failing call either does nothing
// (a disk that refuses) or takes effect first (the write landed and then its flush failed, the
// rename happened and then an error came back), which is what the caller cannot tell apart.

#include "ForwardingFileSystem.h"

namespace korvane::test {

// When the failing call fails: before it touches the disk, or after it took effect.
enum class FaultTiming { BeforeEffect, AfterEffect };

class FaultyFileSystem : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // 1-based; 0 means never fail.
    void FailAt(long k, FaultTiming timing = FaultTiming::BeforeEffect) {
        failAt_ = k;
        timing_ = timing;
    }
    // The number of counted calls so far.
    long Calls() const { return calls_; }
    void ResetCount() { calls_ = 0; }
    // Whether the injected failure has happened.
    bool Failed() const { return failed_; }

    // Questions about existence and Resolve go through uncounted (ForwardingFileSystem): they
    // cannot fail, and the code under test asks them in varying numbers, which would make the
    // k-th call hard to aim at.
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
    FsResult<std::unique_ptr<InputStream>> OpenReadIn(const FolderEntry& folder,
                                                      const std::string& name) override;
    FsResult<std::uint64_t> FileSize(const std::string& path) override;
    FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) override;
    FsResult<std::vector<std::string>> Files(const std::string& path) override;
    // Opening counts as one call (a listing), and so does every move into it.
    FsResult<std::unique_ptr<FolderIntake>> OpenIntake(const std::string& folder) override;

private:
    class Intake;

    // Counts a call; true when this one must fail.
    bool Trip();
    FsError Injected(const char* operation, const std::string& path) const;
    // Runs call, or fails it as set: the result of the call, or the injected error.
    template <class Call>
    auto Guarded(const char* operation, const std::string& path, Call call) -> decltype(call());

    long failAt_ = 0;
    FaultTiming timing_ = FaultTiming::BeforeEffect;
    long calls_ = 0;
    bool failed_ = false;
};

} // namespace korvane::test
