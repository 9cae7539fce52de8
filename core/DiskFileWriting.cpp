// Writing files: a new empty file, a whole file replaced in one step, bytes at an offset.

#include "DiskFailures.h"
#include "DiskFileSystem.h"
#include "DiskPathText.h"
#include "NativeFile.h"

#include <system_error>

namespace korvane::disk {

namespace fs = std::filesystem;

FsStatus DiskFileSystem::CreateEmptyFile(const std::string& path) {
    const char* op = "create the file";
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kTakenByFolder);
    }
    NativeFile file;
    std::error_code ec;
    Changed(item.Path.parent_path());
    if (!file.Open(item.Path, NativeFile::Mode::Truncate, ec) || !file.Close(ec)) {
        return Fail(op, item.Text, ec);
    }
    return {};
}

FsStatus DiskFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    const char* op = "write the file";
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kTakenByFolder);
    }
    // Renaming over a pipe or a device would make it vanish without a word.
    if (fs::exists(item.Status) && !fs::is_regular_file(item.Status)) {
        return Fail(op, item.Text, kNotRegular);
    }
    const fs::path folder = item.Path.has_parent_path() ? item.Path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(fs::status(folder, ec))) {
        return Missing(op, item.Text);
    }
    if (auto error = FlushChanged()) {
        return *error;
    }
    // Written beside the file and renamed over it, so that a crash leaves either the old
    // content or the new, never a mix. A leftover from a crash is simply overwritten.
    fs::path temp = item.Path;
    temp += kReplacementSuffix;
    NativeFile file;
    const bool written = file.Open(temp, NativeFile::Mode::Truncate, ec) &&
                         file.WriteAt(0, bytes, ec) && file.Sync(ec) && file.Close(ec);
    if (!written || !RenameReplacing(temp, item.Path, ec)) {
        const FsError error = Fail(op, item.Text, ec);
        file.Close(ec);
        fs::remove(temp, ec);
        return error;
    }
    if (!SyncFolder(folder, ec)) {
        return Fail(op, item.Text, ec);
    }
    return {};
}

FsStatus DiskFileSystem::WriteAt(const std::string& path, std::uint64_t offset,
                                 const std::string& bytes) {
    const char* op = "write to the file";
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFolder);
    }
    if (auto error = FlushChanged()) {
        return *error;
    }
    NativeFile file;
    std::error_code ec;
    if (!file.Open(item.Path, NativeFile::Mode::Update, ec) || !file.WriteAt(offset, bytes, ec) ||
        !file.Sync(ec) || !file.Close(ec)) {
        return Fail(op, item.Text, ec);
    }
    return {};
}

} // namespace korvane::disk
