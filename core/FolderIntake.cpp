// The folder intake any service gets for free, built on its own listing and move calls.

#include "FileSystem.h"
#include "FolderNames.h"

namespace korvane {

namespace {

// Answers Find from names listed once into FolderNames, and moves through the service's own
// MoveFolder, so a service that wraps another sees every move.
class ListedIntake final : public FolderIntake {
public:
    ListedIntake(FileSystem& fso, std::string folder) : fso_(fso), folder_(std::move(folder)) {}

    // Lists the folder's subfolders and files; the first failure is the intake's.
    FsStatus List() {
        // The intake can be used only after List succeeds; OpenIntake hands back the first error
        // in its place.
        auto folders = fso_.SubFolders(folder_);
        if (!folders)
            return folders.error();
        auto files = fso_.Files(folder_);
        if (!files)
            return files.error();
        for (const FolderEntry& f : *folders)
            names_.Add(f.Name, true);
        for (const std::string& f : *files)
            names_.Add(f, false);
        return {};
    }

    const std::string& Folder() const override { return folder_; }

    std::optional<Entry> Find(const std::string& name) const override { return names_.Find(name); }

    FsStatus MoveIn(const std::string& source) override {
        FsStatus moved = fso_.MoveFolder(source, folder_ + kSep);
        if (moved) {
            // Only a move that succeeded adds a name, the source's last component: "/x/QOR03/c172"
            // adds "c172" as a folder.
            const auto last = source.find_last_of(kSep);
            names_.Add(last == std::string::npos ? source : source.substr(last + 1), true);
        }
        return moved;
    }

private:
    FileSystem& fso_;
    std::string folder_;
    FolderNames names_;
};

} // namespace

FsResult<std::unique_ptr<FolderIntake>> FileSystem::OpenIntake(const std::string& folder) {
    std::string spelled = Resolve(folder);
    // Trailing separators go because MoveIn appends one; a size above one keeps a root "/" whole,
    // while "/x/AIRCRAFT/" becomes "/x/AIRCRAFT".
    while (spelled.size() > 1 && spelled.back() == kSep)
        spelled.pop_back();
    auto intake = std::make_unique<ListedIntake>(*this, std::move(spelled));
    if (FsStatus listed = intake->List(); !listed)
        return listed.error();
    return std::unique_ptr<FolderIntake>(std::move(intake));
}

} // namespace korvane
