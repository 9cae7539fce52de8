// Reading files: whole, or opened as a stream, the file's name found in any letter case.

#include "DiskCaseLookup.h"
#include "DiskFailures.h"
#include "DiskFileSystem.h"
#include "DiskInputStream.h"
#include "DiskPathText.h"
#include "NativeFile.h"

#include <algorithm>
#include <system_error>

namespace korvane::disk {

namespace fs = std::filesystem;

// Reads at most maxBytes in 64 KiB pieces, stopping only at a read of zero bytes. For example,
// with maxBytes 100000 and a 150000-byte file, the pieces are 65536 and then 34464, and the rest
// of the file is left unread without an error.
FsResult<std::string> DiskFileSystem::ReadFile(const std::string& path, std::uint64_t maxBytes) {
    const char* op = "read the file";
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFolder);
    }
    NativeFile file;
    std::error_code ec;
    if (!file.Open(item.Path, NativeFile::Mode::Read, ec)) {
        return Fail(op, item.Text, ec);
    }
    constexpr std::uint64_t kPiece = 64 * 1024;
    std::string bytes;
    // The size only sizes the reservation; if it cannot be found, reading goes on anyway, and a
    // file that changes length meanwhile is read as it then is.
    const std::uint64_t size = fs::file_size(item.Path, ec);
    if (!ec) {
        bytes.reserve(static_cast<std::size_t>(std::min(size, maxBytes)));
    }
    while (bytes.size() < maxBytes) {
        const std::size_t start = bytes.size();
        const auto want = static_cast<std::size_t>(std::min(kPiece, maxBytes - start));
        bytes.resize(start + want);
        const std::ptrdiff_t got = file.Read(bytes.data() + start, want, ec);
        if (got < 0) {
            return Fail(op, item.Text, ec);
        }
        // Trims the buffer to what was actually read. A short read does not end the loop; only a
        // read of zero bytes does.
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

FsResult<std::unique_ptr<InputStream>> DiskFileSystem::OpenRead(const std::string& path) {
    const char* op = "open the file";
    // Listing a category opens one file per aircraft: the path as given is tried first, then
    // the file's own name in another letter case; only what neither settles pays for the
    // full case-blind search.
    {
        NativeFile file;
        std::error_code ec;
        // If the file opens but StartReading gives no stream, control falls through to the full
        // resolution below, which words the failure.
        if (file.OpenUtf8(path, NativeFile::Mode::Read, ec)) {
            if (auto stream = StartReading(std::move(file))) {
                return stream;
            }
        } else if (ec == std::errc::no_such_file_or_directory) {
            if (auto stream = OpenInOtherCase(path)) {
                return stream;
            }
        }
    }
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFolder);
    }
    NativeFile file;
    std::error_code ec;
    if (!file.Open(item.Path, NativeFile::Mode::Read, ec)) {
        return Fail(op, item.Text, ec);
    }
    if (auto stream = StartReading(std::move(file))) {
        return stream;
    }
    // The file opened but gave no stream, and that failure is worded as a folder.
    return Fail(op, item.Text, kIsFolder);
}

// Tries the listed folder's open handle first, which gives nothing on Windows or for entries
// without a listed folder, and otherwise opens the joined path through OpenRead.
FsResult<std::unique_ptr<InputStream>> DiskFileSystem::OpenReadIn(const FolderEntry& folder,
                                                                  const std::string& name) {
    if (auto stream = OpenInListedFolder(folder, name)) {
        return stream;
    }
    return OpenRead(JoinName(folder.Path, name));
}

FsResult<std::uint64_t> DiskFileSystem::FileSize(const std::string& path) {
    const char* op = "find the size of the file";
    const ResolvedPath item = ResolveItem(path);
    if (fs::is_directory(item.Status)) {
        return Fail(op, item.Text, kIsFolder);
    }
    std::error_code ec;
    const std::uint64_t size = fs::file_size(item.Path, ec);
    if (ec) {
        return Fail(op, item.Text, ec);
    }
    return size;
}

} // namespace korvane::disk
