/*
 * Sets up one target folder for many moves and then renames sources into it. Open resolves and
 * lists the target once, keeps it open and finds its canonical path. MoveIn first tries the quick
 * move through open folders. Otherwise it resolves the source fully, refuses a move into the
 * source itself, checks the name against the listing, and records both parent folders in the
 * service's shared set for flushing. It then renames without replacing. Each name moved in, or
 * found taken, is added to names_, so later moves in the same command see it.
 */
#include "DiskFolderIntake.h"

#include "DiskFailures.h"
#include "DiskPathText.h"
#include "NativeFile.h"

#include <system_error>
#include <utility>

namespace korvane::disk {

namespace fs = std::filesystem;

FsResult<std::unique_ptr<FolderIntake>> DiskFolderIntake::Open(const std::string& path,
                                                               std::set<fs::path>& changed) {
    const char* op = "list the folder";
    // The constructor strips trailing separators from the resolved text and rebuilds the path from
    // it.
    auto intake = std::unique_ptr<DiskFolderIntake>(new DiskFolderIntake(ResolveItem(path)));
    intake->changed_ = &changed;
    const ResolvedPath& into = intake->into_;
    if (!fs::exists(into.Status)) {
        return Missing(op, into.Text);
    }
    if (!fs::is_directory(into.Status)) {
        return Fail(op, into.Text, kIsFile);
    }
    NativeFolder& folder = intake->folder_;
    std::error_code ec;
    // A folder that fails to open sets ec, as does a listing error, and either is reported just
    // below.
    if (folder.Open(into.Path, ec)) {
        folder.ForEach(
            true, [&](std::string_view name, bool isFolder) { intake->names_.Add(name, isFolder); },
            ec);
    }
    if (ec) {
        return Fail(op, into.Text, ec);
    }
    // A canonical path that cannot be found is no error: realKnown_ stays false, and the
    // into-itself and same-folder checks are skipped.
    std::error_code realError;
    intake->real_ = fs::canonical(into.Path, realError);
    intake->realKnown_ = !realError;
    return std::unique_ptr<FolderIntake>(std::move(intake));
}

FsStatus DiskFolderIntake::MoveIn(const std::string& source) {
    if (std::optional<FsStatus> moved = MoveInFromListedFolder(source)) {
        return *moved;
    }
    const char* op = "move the folder";
    const ResolvedPath from = ResolveItem(source);
    std::error_code ec;
    // symlink_status counts a dangling link as present; the followed status must then be a folder.
    if (!fs::exists(fs::symlink_status(from.Path, ec))) {
        return Missing(op, from.Text);
    }
    if (!fs::is_directory(from.Status)) {
        return Fail(op, from.Text, kIsFile);
    }
    const auto [fromFolder, name] = SplitLast(from.Text);
    if (name.empty()) {
        return Fail(op, from.Text, "a drive or root folder cannot be moved");
    }

    // Compared on canonical paths, so that links and "..", which lead back into the source,
    // are caught too.
    const std::optional<fs::path> realParent = RealFolder(from.Path.parent_path());
    bool sameFolder = false;
    if (realParent && realKnown_) {
        // For example, a target of /a/b/c and a source of /a/b are refused, because /a/b/c lies
        // inside /a/b.
        if (IsSameOrInside(real_, *realParent / from.Path.filename())) {
            return Fail(op, from.Text, kIntoItself);
        }
        sameFolder = real_ == *realParent;
    }
    if (const std::optional<Entry> taken = names_.Find(name)) {
        // Here the source already sits in the target under exactly this name; any other match is
        // reported as a taken name.
        if (sameFolder && taken->Name == name) {
            return Fail(op, from.Text, "the folder already has that name");
        }
        return Fail(op, from.Text, taken->IsFolder ? kTakenByFolder : kTakenByFile);
    }

    const fs::path target = into_.Path / from.Path.filename();
    // Both folders are recorded before the rename, so a failed or partial move is still flushed
    // later.
    changed_->insert(from.Path.parent_path());
    changed_->insert(into_.Path);
    if (!MoveNoReplace(from.Path, target, ec)) {
        // Another entry took the name after the listing; it is recorded so later moves see it.
        if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
            std::error_code statError;
            const fs::file_status there = fs::status(target, statError);
            names_.Add(name, fs::is_directory(there));
            return Fail(op, from.Text, NameTaken(there));
        }
        return Fail(op, from.Text, ec);
    }
    names_.Add(name, true);
    return {};
}

DiskFolderIntake::DiskFolderIntake(ResolvedPath into) : into_(std::move(into)) {
    into_.Text = WithoutTrailingSeparators(into_.Text);
    into_.Path = ToFsPath(into_.Text);
}

// Caches failures too (as nothing), keyed by the native path text, so each parent folder costs at
// most one canonical call.
std::optional<fs::path> DiskFolderIntake::RealFolder(const fs::path& folder) {
    const auto known = realParents_.find(folder.native());
    if (known != realParents_.end()) {
        return known->second;
    }
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    std::optional<fs::path> result;
    if (!ec) {
        result = std::move(real);
    }
    realParents_.emplace(folder.native(), result);
    return result;
}

} // namespace korvane::disk
