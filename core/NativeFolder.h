#pragma once
// An open folder, listed straight through the system's calls.
//
// Listing a category of ten thousand aircraft must not cost a path object and a status call per
// entry: the system's listing already tells most entries' kind (d_type), and an entry is asked
// about only when it does not (a symbolic link, or a file system that leaves the kind open).
// Files inside the folder can be opened relative to it (NativeFile::OpenIn), which spares the
// system walking the whole path again.
//
// Errors come back through std::error_code; nothing throws.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane {

class NativeFolder {
public:
    NativeFolder() = default;
    ~NativeFolder();
    NativeFolder(NativeFolder&& other) noexcept;
    NativeFolder& operator=(NativeFolder&& other) noexcept;
    NativeFolder(const NativeFolder&) = delete;
    NativeFolder& operator=(const NativeFolder&) = delete;

    bool Open(const std::filesystem::path& path, std::error_code& ec);
    // The same for a path in the program's own text (UTF-8), without building a path object.
    bool OpenUtf8(const std::string& path, std::error_code& ec);
    // Opens a folder by its path relative to an open folder.
    bool OpenIn(const NativeFolder& parent, const std::string& relative, std::error_code& ec);
    bool IsOpen() const;
    void Close();

    // Hands every entry but "." and ".." to take(name, isFolder), in the order the system lists
    // them. With needKinds, isFolder follows symbolic links as a status call does (a link to a
    // folder is a folder, a broken link is not); without it, isFolder is only what the listing
    // tells for free and may be false for a folder. False, with ec set, when the listing fails
    // part-way.
    bool ForEach(bool needKinds, const std::function<void(std::string_view, bool)>& take,
                 std::error_code& ec);

    // How many listings (ForEach) the process has made so far: what tells a command that lists a
    // folder once from one that searches it again for every item it handles.
    static long ListingsMade();

    // Only where the open folder is a descriptor (POSIX), which names can be walked from; on
    // Windows the folder is only its path, and the service takes full paths instead.
#ifndef _WIN32
    // What the entry name of this folder is, its symbolic link not followed.
    enum class Kind { Missing, Folder, Link, Other };
    Kind KindOf(const char* name, std::error_code& ec) const;
    // Renames the entry name of this folder to newName in the folder into, never replacing
    // anything there (std::errc::file_exists), as MoveNoReplace does; each path is walked from
    // its open folder, not from the root.
    bool MoveNoReplaceTo(const char* name, const NativeFolder& into, const char* newName,
                         std::error_code& ec) const;
#endif

private:
    static void CountListing();
    friend class NativeFile;
    // The open folder: its path on Windows, a descriptor elsewhere.
#ifdef _WIN32
    std::filesystem::path path_;
    bool open_ = false;
#else
    bool OpenAt(int parentFd, const char* path, std::error_code& ec);

    int fd_ = -1;
    bool listed_ = false; // listed once already, so a new listing must rewind
#endif
};

} // namespace korvane
