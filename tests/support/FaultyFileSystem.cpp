/*
 * Wraps another file system and makes one chosen counted call fail. Each override hands its real
 * inner call to Guarded. Guarded asks Trip whether this call is the one to fail. If not, the
 * result passes through. If so, the call is either skipped or run first and its result dropped,
 * and the caller gets the FsError that Injected builds. The intake from OpenIntake sends its
 * MoveIn through the same Guarded, so moves into it share the one count. Once the failure fires,
 * failed_ stays set, while calls_ keeps counting.
 */
#include "FaultyFileSystem.h"

namespace korvane::test {

// calls_ rises on every counted call, and only the call whose number equals failAt_ trips. With
// FailAt(3), calls 1 and 2 pass, 3 fails, and 4 onward pass again. A failAt_ of 0 or less never
// fires.
bool FaultyFileSystem::Trip() {
    ++calls_;
    if (failAt_ > 0 && calls_ == failAt_) {
        failed_ = true;
        return true;
    }
    return false;
}

// The reason text is fixed, so a test can tell an injected error from a real one by it.
FsError FaultyFileSystem::Injected(const char* operation, const std::string& path) const {
    return FsError{operation, path, "injected failure"};
}

// The return type is the inner call's own (FsStatus or an FsResult), and the injected FsError must
// convert to it. Under AfterEffect, the real call runs, and its result, success or error, is
// thrown away.
template <class Call>
auto FaultyFileSystem::Guarded(const char* operation, const std::string& path, Call call)
    -> decltype(call()) {
    if (!Trip())
        return call();
    if (timing_ == FaultTiming::AfterEffect)
        (void)call();
    return Injected(operation, path);
}

FsStatus FaultyFileSystem::CreateFolder(const std::string& path) {
    return Guarded("create the folder", path, [&] { return inner_.CreateFolder(path); });
}

FsStatus FaultyFileSystem::DeleteFolder(const std::string& path, bool force) {
    return Guarded("delete the folder", path, [&] { return inner_.DeleteFolder(path, force); });
}

FsStatus FaultyFileSystem::MoveFolder(const std::string& source, const std::string& destination) {
    return Guarded("move the folder", source,
                   [&] { return inner_.MoveFolder(source, destination); });
}

FsStatus FaultyFileSystem::DeleteFile(const std::string& path) {
    return Guarded("delete the file", path, [&] { return inner_.DeleteFile(path); });
}

FsStatus FaultyFileSystem::DeleteFiles(const std::string& folder, const std::string& pattern) {
    // The pattern goes into the operation text. The string is a local that lives until Guarded
    // returns, so c_str stays valid while the error is built.
    const std::string operation = "delete the files \"" + pattern + "\" in the folder";
    return Guarded(operation.c_str(), folder, [&] { return inner_.DeleteFiles(folder, pattern); });
}

FsStatus FaultyFileSystem::CreateEmptyFile(const std::string& path) {
    return Guarded("create the file", path, [&] { return inner_.CreateEmptyFile(path); });
}

FsStatus FaultyFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    return Guarded("write the file", path, [&] { return inner_.WriteFile(path, bytes); });
}

FsStatus FaultyFileSystem::WriteAt(const std::string& path, std::uint64_t offset,
                                   const std::string& bytes) {
    return Guarded("write to the file", path, [&] { return inner_.WriteAt(path, offset, bytes); });
}

FsResult<std::string> FaultyFileSystem::ReadFile(const std::string& path, std::uint64_t maxBytes) {
    return Guarded("read the file", path, [&] { return inner_.ReadFile(path, maxBytes); });
}

FsResult<std::unique_ptr<InputStream>> FaultyFileSystem::OpenRead(const std::string& path) {
    return Guarded("open the file", path, [&] { return inner_.OpenRead(path); });
}

FsResult<std::unique_ptr<InputStream>> FaultyFileSystem::OpenReadIn(const FolderEntry& folder,
                                                                    const std::string& name) {
    // Overridden so that the open counts as one call here and goes whole to the inner service's
    // OpenReadIn. The error names the folder path joined to the name with kSep.
    return Guarded("open the file", folder.Path + kSep + name,
                   [&] { return inner_.OpenReadIn(folder, name); });
}

FsResult<std::uint64_t> FaultyFileSystem::FileSize(const std::string& path) {
    return Guarded("find the size of the file", path, [&] { return inner_.FileSize(path); });
}

FsResult<std::vector<FolderEntry>> FaultyFileSystem::SubFolders(const std::string& path) {
    return Guarded("list the subfolders of", path, [&] { return inner_.SubFolders(path); });
}

FsResult<std::vector<std::string>> FaultyFileSystem::Files(const std::string& path) {
    return Guarded("list the files of", path, [&] { return inner_.Files(path); });
}

// The inner service's intake, with its moves counted and failed like MoveFolder.
class FaultyFileSystem::Intake final : public FolderIntake {
public:
    // Holds its owner by reference, so that each MoveIn counts on the owner's calls_. The intake
    // must not outlive the FaultyFileSystem that made it.
    Intake(FaultyFileSystem& owner, std::unique_ptr<FolderIntake> inner)
        : owner_(owner), inner_(std::move(inner)) {}

    // Folder and Find go straight to the inner intake and are never counted.
    const std::string& Folder() const override { return inner_->Folder(); }
    std::optional<Entry> Find(const std::string& name) const override { return inner_->Find(name); }
    // A move into the intake counts and fails exactly like MoveFolder, with the same operation
    // text, naming the source.
    FsStatus MoveIn(const std::string& source) override {
        return owner_.Guarded("move the folder", source, [&] { return inner_->MoveIn(source); });
    }

private:
    FaultyFileSystem& owner_;
    std::unique_ptr<FolderIntake> inner_;
};

// Opening counts as one call. A real or injected error comes back with no intake. Under
// AfterEffect, the inner intake is opened and then discarded.
FsResult<std::unique_ptr<FolderIntake>> FaultyFileSystem::OpenIntake(const std::string& folder) {
    auto inner = Guarded("list the folder", folder, [&] { return inner_.OpenIntake(folder); });
    if (!inner) {
        return inner.error();
    }
    // The explicit conversion to the base pointer lets the FsResult be built from it.
    return std::unique_ptr<FolderIntake>(std::make_unique<Intake>(*this, std::move(*inner)));
}

} // namespace korvane::test
