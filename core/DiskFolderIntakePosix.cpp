// The intake's quick move on POSIX: a source folder's entry is looked at and renamed through
// the open folders on both sides, never walking the whole path from the root.

#include "DiskFolderIntake.h"

#include "DiskFailures.h"
#include "DiskPathText.h"

#include <system_error>
#include <utility>

namespace korvane::disk {

namespace fs = std::filesystem;

std::optional<FsStatus> DiskFolderIntake::MoveInFromListedFolder(const std::string& source) {
    const char* op = "move the folder";
    const std::string text = WithoutTrailingSeparators(source);
    const auto [folderText, name] = FolderAndName(text);
    // An empty name, "." or "..", or a target that is not open, is left to the full path in
    // MoveIn.
    if (name.empty() || name == "." || name == ".." || !folder_.IsOpen()) {
        return std::nullopt;
    }
    SourceFolder* from = SourceFolderOf(folderText);
    if (from == nullptr) {
        return std::nullopt;
    }
    std::error_code ec;
    // Anything that KindOf does not report as a folder falls back to full resolution, which words
    // the error.
    if (from->Folder.KindOf(name.c_str(), ec) != NativeFolder::Kind::Folder) {
        return std::nullopt;
    }
    bool sameFolder = false;
    if (from->Real && realKnown_) {
        // This is the same into-itself check as in MoveIn, made on the cached canonical path of
        // the source folder.
        if (IsSameOrInside(real_, *from->Real / ToFsPath(name))) {
            return FsStatus(Fail(op, text, kIntoItself));
        }
        sameFolder = real_ == *from->Real;
    }
    if (const std::optional<Entry> taken = names_.Find(name)) {
        if (sameFolder && taken->Name == name) {
            return FsStatus(Fail(op, text, "the folder already has that name"));
        }
        return FsStatus(Fail(op, text, taken->IsFolder ? kTakenByFolder : kTakenByFile));
    }
    // The source folder is recorded as spelled, because it was opened that way.
    changed_->insert(ToFsPath(folderText));
    changed_->insert(into_.Path);
    // The rename is made between the two open folders, so each side walks only one name.
    if (!from->Folder.MoveNoReplaceTo(name.c_str(), folder_, name.c_str(), ec)) {
        if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
            std::error_code statError;
            const fs::file_status there = fs::status(into_.Path / ToFsPath(name), statError);
            names_.Add(name, fs::is_directory(there));
            return FsStatus(Fail(op, text, NameTaken(there)));
        }
        return FsStatus(Fail(op, text, ec));
    }
    names_.Add(name, true);
    return FsStatus{};
}

// A folder that cannot be opened as spelled is cached as null, so it is tried once, and later
// sources from it go straight to full resolution.
DiskFolderIntake::SourceFolder* DiskFolderIntake::SourceFolderOf(const std::string& folderText) {
    auto known = sourceFolders_.find(folderText);
    if (known == sourceFolders_.end()) {
        auto opened = std::make_unique<SourceFolder>();
        std::error_code ec;
        if (opened->Folder.OpenUtf8(folderText, ec)) {
            opened->Real = RealFolder(ToFsPath(folderText));
        } else {
            opened.reset();
        }
        known = sourceFolders_.emplace(folderText, std::move(opened)).first;
    }
    return known->second.get();
}

} // namespace korvane::disk
