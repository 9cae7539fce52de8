// Deleting folders and files.

#include "DiskRemoval.h"
#include "DiskFailures.h"
#include "DiskFileSystem.h"
#include "DiskPathText.h"
#include "Text.h"

#include <optional>
#include <vector>

namespace korvane::disk {

namespace fs = std::filesystem;

namespace {

bool IsReadOnlyFile(const fs::file_status& status) {
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Removes a folder tree depth first, without following symbolic links: a link is removed, never
// what it points to. Stops at the first item that cannot be removed and reports it; what was
// removed before stays removed.
// own is the folder's own status, its link not followed.
std::optional<FsError> RemoveTree(const fs::path& folder, const std::string& text, bool force,
                                  const fs::file_status& own) {
    std::error_code ec;
    if (force && (own.permissions() & fs::perms::owner_all) != fs::perms::owner_all) {
        // A folder without write permission keeps its content; without read permission it cannot
        // even be listed. The status in hand tells whether that is so, without asking again for
        // each of ten thousand folders.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    std::vector<fs::directory_entry> entries;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) {
        return Fail("delete the folder", text, ec);
    }
    // A forced delete where read-only files go as they are needs nothing of a file but that it
    // is no folder, which the listing tells (a link not followed): no status call per file.
    const bool filesNeedNoStatus = force && ReadOnlyFilesGoAsTheyAre();
    for (const fs::directory_entry& entry : entries) {
        const std::string childText = JoinName(text, ToUtf8(entry.path().filename()));
        if (filesNeedNoStatus && (entry.is_symlink(ec) || !entry.is_directory(ec)) && !ec) {
            if (!fs::remove(entry.path(), ec) && ec) {
                return Fail("delete the file", childText, ec);
            }
            continue;
        }
        const fs::file_status status = entry.symlink_status(ec);
        if (fs::is_directory(status)) {
            if (auto error = RemoveTree(entry.path(), childText, force, status)) {
                return error;
            }
            continue;
        }
        if (IsReadOnlyFile(status)) {
            if (!force) {
                return Fail("delete the file", childText, kReadOnly);
            }
            // Windows refuses to delete it as it is; elsewhere its mode is left alone.
            LetReadOnlyFileGo(entry.path(), ec);
        }
        if (!fs::remove(entry.path(), ec) && ec) {
            return Fail("delete the file", childText, ec);
        }
    }
    if (!RemoveEmptyFolder(folder, ec)) {
        return Fail("delete the folder", text, ec);
    }
    return std::nullopt;
}

} // namespace

FsStatus DiskFileSystem::DeleteFolder(const std::string& path, bool force) {
    const char* op = "delete the folder";
    const ResolvedPath item = ResolveItem(path);
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(item.Path, ec);
    if (!fs::exists(own)) {
        return Missing(op, item.Text);
    }
    if (!fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFile);
    }
    Changed(item.Path.parent_path());
    if (fs::is_symlink(own)) {
        // A link to a folder goes, the folder it points to stays.
        if (!fs::remove(item.Path, ec) && ec) {
            return Fail(op, item.Text, ec);
        }
        return {};
    }
    if (auto error = RemoveTree(item.Path, item.Text, force, own)) {
        return *error;
    }
    return {};
}

FsStatus DiskFileSystem::DeleteFile(const std::string& path) {
    const char* op = "delete the file";
    const ResolvedPath item = ResolveItem(path);
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(item.Path, ec);
    if (!fs::exists(own)) {
        return Missing(op, item.Text);
    }
    if (fs::is_directory(own)) {
        return Fail(op, item.Text, kIsFolder);
    }
    if (IsReadOnlyFile(own)) {
        return Fail(op, item.Text, kReadOnly);
    }
    Changed(item.Path.parent_path());
    if (!fs::remove(item.Path, ec) && ec) {
        return Fail(op, item.Text, ec);
    }
    return {};
}

FsStatus DiskFileSystem::DeleteFiles(const std::string& folder, const std::string& pattern) {
    const std::string op = "delete the files \"" + pattern + "\" in the folder";
    const ResolvedPath item = ResolveItem(folder);
    if (!fs::exists(item.Status)) {
        return Missing(op, item.Text);
    }
    if (!fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFile);
    }
    // Collected first: removing entries while the folder is being listed may skip some.
    std::vector<fs::directory_entry> doomed;
    std::error_code ec;
    for (auto it = fs::directory_iterator(item.Path, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError) &&
            WildcardMatchNoCase(pattern, ToUtf8(it->path().filename()))) {
            doomed.push_back(*it);
        }
    }
    if (ec) {
        return Fail(op, item.Text, ec);
    }
    if (!doomed.empty()) {
        Changed(item.Path);
    }
    for (const fs::directory_entry& entry : doomed) {
        const std::string fileText = JoinName(item.Text, ToUtf8(entry.path().filename()));
        if (IsReadOnlyFile(entry.symlink_status(ec))) {
            return Fail("delete the file", fileText, kReadOnly);
        }
        if (!fs::remove(entry.path(), ec) && ec) {
            return Fail("delete the file", fileText, ec);
        }
    }
    return {};
}

} // namespace korvane::disk
