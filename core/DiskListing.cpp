// Listing a folder's subfolders and files.

#include "DiskCaseLookup.h"
#include "DiskFailures.h"
#include "DiskFileSystem.h"
#include "DiskPathText.h"
#include "NativeFolder.h"

#include <string_view>
#include <system_error>
#include <utility>

namespace korvane::disk {

namespace fs = std::filesystem;

namespace {

// Hands every entry of a folder, in the system's order, to take(name, isFolder, folder).
// With keep, the folder listed is left open there.
template <class Take>
std::optional<FsError> List(const std::string& path, const char* op, Take take,
                            NativeFolder* keep = nullptr) {
    const ResolvedPath item = ResolveItem(path);
    if (!fs::exists(item.Status)) {
        return Missing(op, item.Text);
    }
    if (!fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFile);
    }
    NativeFolder folder;
    std::error_code ec;
    if (folder.Open(item.Path, ec)) {
        folder.ForEach(
            true, [&](std::string_view name, bool isFolder) { take(name, isFolder, item.Text); },
            ec);
    }
    if (ec) {
        return Fail(op, item.Text, ec);
    }
    if (keep != nullptr) {
        *keep = std::move(folder);
    }
    return std::nullopt;
}

} // namespace

// Symbolic links to folders count as folders, as FS2000 add-ons linked in from elsewhere
// should list like any other aircraft.
FsResult<std::vector<FolderEntry>> DiskFileSystem::SubFolders(const std::string& path) {
    if (auto error = FlushChanged()) {
        return *error;
    }
    std::vector<FolderEntry> folders;
    NativeFolder listed;
    if (auto error = List(
            path, "list the subfolders of",
            [&](std::string_view name, bool isFolder, const std::string& folder) {
                if (isFolder) {
                    folders.push_back(
                        FolderEntry{std::string(name), JoinName(folder, name), nullptr});
                }
            },
            &listed)) {
        return *error;
    }
    if (!folders.empty()) {
        if (const auto kept = KeepListedFolder(std::move(listed))) {
            for (FolderEntry& folder : folders) {
                folder.Listed = kept;
            }
        }
    }
    return folders;
}

FsResult<std::vector<std::string>> DiskFileSystem::Files(const std::string& path) {
    if (auto error = FlushChanged()) {
        return *error;
    }
    std::vector<std::string> files;
    if (auto error = List(path, "list the files of",
                          [&](std::string_view name, bool isFolder, const std::string&) {
                              if (!isFolder) {
                                  files.emplace_back(name);
                              }
                          })) {
        return *error;
    }
    return files;
}

} // namespace korvane::disk
