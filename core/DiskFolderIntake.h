#pragma once
// The disk's own folder intake: the folder is listed, resolved and made canonical once, and each
// move into it resolves its source with one status call and renames it.

#include "FileSystem.h"
#include "FolderNames.h"
#include "NativeFolder.h"
#include "PathResolver.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace korvane::disk {

// A folder listed once for a command that moves many folders into it. The canonical folder of
// each source's parent is asked for only once per parent.
class DiskFolderIntake final : public FolderIntake {
public:
    // changed collects the folders whose entries its moves change, for the service to flush.
    static FsResult<std::unique_ptr<FolderIntake>> Open(const std::string& path,
                                                        std::set<std::filesystem::path>& changed);

    const std::string& Folder() const override { return into_.Text; }

    std::optional<Entry> Find(const std::string& name) const override { return names_.Find(name); }

    FsStatus MoveIn(const std::string& source) override;

private:
    // A source's folder, kept open for the aircraft that come from it.
    struct SourceFolder {
        NativeFolder Folder;
        std::optional<std::filesystem::path> Real; // canonical, when the system could tell
    };

    explicit DiskFolderIntake(ResolvedPath into);

    // The move of a source spelled as on disk, an aircraft folder just listed: its entry is
    // looked at and renamed from its open folder into this one, two calls that each walk one
    // name. Nothing when the source is not that simple (missing as spelled, a link, not a
    // folder, its folder not openable): the full resolution then decides, and words the error.
    // Only where names can be walked from an open folder (POSIX); on Windows always nothing.
    std::optional<FsStatus> MoveInFromListedFolder(const std::string& source);

    // The folder text opened, once per folder; null when it cannot be opened as spelled.
    SourceFolder* SourceFolderOf(const std::string& folderText);

    // The canonical path of a source's folder, asked of the system once per folder.
    std::optional<std::filesystem::path> RealFolder(const std::filesystem::path& folder);

    ResolvedPath into_;
    NativeFolder folder_; // kept open from its listing on, for the renames into it
    std::filesystem::path real_;
    bool realKnown_ = false;
    std::set<std::filesystem::path>* changed_ = nullptr; // the service's folders to flush
    FolderNames names_;
    std::unordered_map<std::filesystem::path::string_type, std::optional<std::filesystem::path>>
        realParents_;
    std::unordered_map<std::string, std::unique_ptr<SourceFolder>> sourceFolders_;
};

} // namespace korvane::disk
