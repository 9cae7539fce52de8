#pragma once
// A thin layer over the system's file calls, for what std::filesystem and the standard streams
// do not offer: writing at an offset, flushing to the disk, and renaming without replacing.
//
// Errors come back through std::error_code; nothing throws.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane {

class NativeFolder;

class NativeFile {
public:
    enum class Mode {
        Read,     // an existing file, for reading
        Update,   // for writing, created when missing, content kept
        Truncate, // for writing, created when missing, emptied when present
    };

    NativeFile() = default;
    ~NativeFile();
    NativeFile(NativeFile&& other) noexcept;
    NativeFile& operator=(NativeFile&& other) noexcept;
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    bool Open(const std::filesystem::path& path, Mode mode, std::error_code& ec);
    // The same for a path in the program's own text (UTF-8), without building a path object.
    bool OpenUtf8(const std::string& path, Mode mode, std::error_code& ec);
    // Opens a file by its path relative to an open folder.
    bool OpenIn(const NativeFolder& folder, const char* relative, Mode mode, std::error_code& ec);
    bool IsOpen() const;
    // True when the open item is a folder (which a read-only open accepts on some systems).
    bool IsFolder() const;
#ifndef _WIN32
    // Opens a file relative to an open folder for reading without asking what kind of item it is
    // (a folder, a pipe or a device opens too, without waiting): for a reader that settles that
    // with CheckKind wherever what it reads leaves it in doubt.
    bool OpenInUnchecked(const NativeFolder& folder, const char* relative, std::error_code& ec);
    // Asks what kind of item is open, as an open for reading does, and notes it (IsFolder,
    // SizeAtOpen): false, with the error of such an open, for an item that is neither a regular
    // file nor a folder.
    bool CheckKind(std::error_code& ec);
#endif
    // The size of the file when it was opened for reading, where opening found it out on the way
    // (it looks at what kind of item it opened); kUnknownSize otherwise.
    static constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};
    std::uint64_t SizeAtOpen() const {
        return sizeAtOpen_;
    }

    // Reads up to n bytes at the current position: the number read, 0 at the end, -1 on error.
    std::ptrdiff_t Read(char* buf, std::size_t n, std::error_code& ec);
    // Writes all of bytes at offset, leaving the current position alone.
    bool WriteAt(std::uint64_t offset, std::string_view bytes, std::error_code& ec);
    // Waits until the content is on the disk.
    bool Sync(std::error_code& ec);
    // Closes the file; a failing close can mean lost data, so it is reported.
    bool Close(std::error_code& ec);

private:
#ifndef _WIN32
    // Opens path relative to folderFd (AT_FDCWD for a plain path); with lookAtKind, an open for
    // reading refuses what is neither a regular file nor a folder.
    bool OpenFrom(int folderFd, const char* path, Mode mode, bool lookAtKind, std::error_code& ec);
    // Takes an open descriptor and what its open learnt of it.
    void Adopt(int fd, bool kindKnown, bool folder, std::uint64_t size);
#endif
    // The system's own handle: a HANDLE on Windows, a descriptor elsewhere.
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
    bool folder_ = false; // what the open for reading found; other opens leave it to IsFolder
    bool kindKnown_ = false;
#endif
    std::uint64_t sizeAtOpen_ = kUnknownSize;
};

// Renames from to to, failing with std::errc::file_exists when to exists in any form; never
// replaces it.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& ec);
// Renames from to to, a name of the same folder that differs only in letter case: the name the
// folder shows afterwards is to's.
bool RenameLetterCase(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::error_code& ec);
// Renames from to to, replacing the file to in one step.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& ec);
// Flushes a folder's own entries (names made or renamed in it) to the disk, where the system
// allows it.
bool SyncFolder(const std::filesystem::path& folder, std::error_code& ec);

// Tests watch which folders are flushed, and in which order against the writes, through this:
// it is told every folder SyncFolder flushed. Null (the default) tells nobody.
using FolderSyncWatcher = void (*)(const std::filesystem::path& folder, void* context);
void WatchFolderSyncs(FolderSyncWatcher watcher, void* context);

} // namespace korvane
