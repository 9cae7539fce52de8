/*
 * Forwards each file-system call to the wrapped service and appends a LoggedCall with its
 * operation, paths and outcome to Calls. Calls that read or change files go through Log, which
 * also advances the counted-call number and fires AfterCountedCall. The existence questions,
 * Resolve and OpenIntake are logged without being counted. Moves made through an opened intake are
 * logged by the same Log as MoveFolder, so a test sees them as it sees direct moves.
 */
#include "CallLog.h"

namespace korvane::test {

// Searches in call order, so the earliest matching failure is returned.
const LoggedCall* CallLog::FirstFailure(const std::string& reason) const {
    for (const LoggedCall& call : Calls)
        if (!call.Ok && call.Reason == reason)
            return &call;
    return nullptr;
}

// The inner call has already run when this is reached, so the entry holds its real outcome, with
// an empty reason on success.
FsStatus CallLog::Log(const char* operation, const std::string& path, FsStatus status,
                      const std::string& path2) {
    Calls.push_back(
        {operation, path, path2, status.ok(), status.ok() ? "" : status.error().Reason});
    // The count advances after the entry is recorded, so AfterCountedCall already sees this call
    // in Calls.
    CountedCallDone();
    return status;
}

// counted_ starts at 0, so the first counted call reports 1.
void CallLog::CountedCallDone() {
    ++counted_;
    if (AfterCountedCall)
        AfterCountedCall(counted_);
}

// Existence checks are logged as always ok and are not counted.
bool CallLog::FileExists(const std::string& path) {
    const bool exists = inner_.FileExists(path);
    Calls.push_back({"FileExists", path, {}, true, {}});
    return exists;
}

bool CallLog::FolderExists(const std::string& path) {
    const bool exists = inner_.FolderExists(path);
    Calls.push_back({"FolderExists", path, {}, true, {}});
    return exists;
}

FsStatus CallLog::CreateFolder(const std::string& path) {
    return Log("CreateFolder", path, inner_.CreateFolder(path));
}

FsStatus CallLog::DeleteFolder(const std::string& path, bool force) {
    return Log("DeleteFolder", path, inner_.DeleteFolder(path, force));
}

// The destination goes into Path2.
FsStatus CallLog::MoveFolder(const std::string& source, const std::string& destination) {
    return Log("MoveFolder", source, inner_.MoveFolder(source, destination), destination);
}

FsStatus CallLog::DeleteFile(const std::string& path) {
    return Log("DeleteFile", path, inner_.DeleteFile(path));
}

// Path2 holds the pattern, not a path.
FsStatus CallLog::DeleteFiles(const std::string& folder, const std::string& pattern) {
    return Log("DeleteFiles", folder, inner_.DeleteFiles(folder, pattern), pattern);
}

FsStatus CallLog::CreateEmptyFile(const std::string& path) {
    return Log("CreateEmptyFile", path, inner_.CreateEmptyFile(path));
}

FsStatus CallLog::WriteFile(const std::string& path, const std::string& bytes) {
    return Log("WriteFile", path, inner_.WriteFile(path, bytes));
}

FsStatus CallLog::WriteAt(const std::string& path, std::uint64_t offset, const std::string& bytes) {
    return Log("WriteAt", path, inner_.WriteAt(path, offset, bytes));
}

// This goes through the templated Log, which leaves Path2 empty.
FsResult<std::string> CallLog::ReadFile(const std::string& path, std::uint64_t maxBytes) {
    return Log("ReadFile", path, inner_.ReadFile(path, maxBytes));
}

FsResult<std::unique_ptr<InputStream>> CallLog::OpenRead(const std::string& path) {
    return Log("OpenRead", path, inner_.OpenRead(path));
}

FsResult<std::uint64_t> CallLog::FileSize(const std::string& path) {
    return Log("FileSize", path, inner_.FileSize(path));
}

FsResult<std::vector<FolderEntry>> CallLog::SubFolders(const std::string& path) {
    return Log("SubFolders", path, inner_.SubFolders(path));
}

FsResult<std::vector<std::string>> CallLog::Files(const std::string& path) {
    return Log("Files", path, inner_.Files(path));
}

// Logged but not counted, like the existence checks.
std::string CallLog::Resolve(const std::string& path) {
    std::string resolved = inner_.Resolve(path);
    Calls.push_back({"Resolve", path, {}, true, {}});
    return resolved;
}

// Wraps an intake so that Folder and Find pass straight through unlogged and only MoveIn is
// logged.
class CallLog::Intake final : public FolderIntake {
public:
    Intake(CallLog& log, std::unique_ptr<FolderIntake> inner)
        : log_(log), inner_(std::move(inner)) {}

    const std::string& Folder() const override { return inner_->Folder(); }
    std::optional<Entry> Find(const std::string& name) const override { return inner_->Find(name); }
    FsStatus MoveIn(const std::string& source) override {
        // MoveIn names no destination, so the intake's folder followed by the separator stands in
        // as Path2.
        return log_.Log("MoveFolder", source, inner_->MoveIn(source), inner_->Folder() + kSep);
    }

private:
    CallLog& log_;
    std::unique_ptr<FolderIntake> inner_;
};

// A failure is logged and returned unwrapped. On success the intake keeps a reference to this log,
// so the log must outlive it.
FsResult<std::unique_ptr<FolderIntake>> CallLog::OpenIntake(const std::string& folder) {
    auto inner = inner_.OpenIntake(folder);
    Calls.push_back({"OpenIntake", folder, {}, inner.ok(), inner.ok() ? "" : inner.error().Reason});
    if (!inner)
        return inner.error();
    return std::unique_ptr<FolderIntake>(std::make_unique<Intake>(*this, std::move(*inner)));
}

} // namespace korvane::test
