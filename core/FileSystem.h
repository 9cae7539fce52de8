#pragma once
// The file-system service: every disk access of the program goes through it.
//
// Paths are UTF-8 text. On a case-sensitive file system every operation finds
// each component of a path without regard to case (an exact match wins, else
// the one entry that matches ignoring case), so a Wine installation with
// "Aircraft", "fs2000.EXE" or "Pilots" works like the Windows original.
// Failures come back as values that carry the operation, the path and the
// system's reason in words; nothing throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvane {

#ifdef _WIN32
inline constexpr char kSep = '\\';
#else
inline constexpr char kSep = '/';
#endif

// The suffix of the name a file's new content is written under before it replaces the file
// (WriteFile). A run stopped in between leaves it behind.
inline constexpr const char* kReplacementSuffix = ".korvane-new";

struct FsError {
    std::string Operation; // what was tried, in words: "move the folder", "delete the file", ...
    std::string Path;      // the path it was tried on (for a move: the source)
    std::string Reason;    // the system's reason in words: "no such file or directory", ...

    // One readable sentence, e.g.: Could not move the folder "/x/QOR03/c172": a folder of that
    // name already exists.
    std::string Describe() const;
};

class FsStatus {
public:
    FsStatus() = default;
    FsStatus(FsError error) : error_(std::move(error)) {}
    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const FsError& error() const { return *error_; }

private:
    std::optional<FsError> error_;
};

template <class T> class FsResult {
public:
    FsResult(T value) : v_(std::move(value)) {}
    FsResult(FsError error) : v_(std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const FsError& error() const { return std::get<1>(v_); }
    FsStatus status() const { return ok() ? FsStatus{} : FsStatus{error()}; }

private:
    std::variant<T, FsError> v_;
};

// A listed folder that a service keeps open for the entries of one listing; what it holds is
// the service's own.
class ListedFolder {
public:
    virtual ~ListedFolder() = default;
};

struct FolderEntry {
    std::string Name; // the folder's own name as it is on disk
    std::string Path; // its full path, without a trailing separator
    // The folder the entry was listed in, shared by all entries of one listing, when the service
    // can open files relative to it (OpenReadIn); empty otherwise.
    std::shared_ptr<const ListedFolder> Listed;
};

// A file opened for reading; read in pieces so that large files are never loaded whole.
class InputStream {
public:
    virtual ~InputStream() = default;
    // Reads up to n bytes into buf. Returns the number read, 0 at the end of the file, -1 on a
    // read error.
    virtual std::ptrdiff_t Read(char* buf, std::size_t n) = 0;
};

// A folder that receives many folders within one command (a transfer, a trip to or from the
// trash). It is listed once when opened and its names are kept without regard to letter case,
// updated as folders arrive, so that each move costs a few system calls however many entries the
// folder holds, rather than a search of the whole folder per move. The rename that never
// replaces stays the last guard: a namesake that appears after the listing is still refused.
class FolderIntake {
public:
    virtual ~FolderIntake() = default;

    // An entry of the folder, as it is spelled there.
    struct Entry {
        std::string Name;
        bool IsFolder = false; // symbolic links followed, as FolderExists does
    };

    // The folder as spelled on disk, without a trailing separator.
    virtual const std::string& Folder() const = 0;
    // The entry whose name equals name ignoring case (an exact match wins, else the first in byte
    // order), or nothing.
    virtual std::optional<Entry> Find(const std::string& name) const = 0;
    // Moves the folder at source into this folder under its own name: the same refusals, in the
    // same words, as MoveFolder(source, Folder() + separator).
    virtual FsStatus MoveIn(const std::string& source) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;

    // Creates one folder in an existing parent.
    virtual FsStatus CreateFolder(const std::string& path) = 0;
    // Deletes a folder with everything in it. With force, read-only files go too.
    virtual FsStatus DeleteFolder(const std::string& path, bool force = false) = 0;
    // Moves a folder with its content. A destination ending with the separator is an existing
    // folder that receives the source under its own name; otherwise the destination is the new
    // full path. Never replaces or merges into an existing target, never moves a folder into
    // itself.
    virtual FsStatus MoveFolder(const std::string& source, const std::string& destination) = 0;
    virtual FsStatus DeleteFile(const std::string& path) = 0;
    // Deletes every file of folder whose name matches pattern ('*' and '?'), ignoring case.
    virtual FsStatus DeleteFiles(const std::string& folder, const std::string& pattern) = 0;
    // Creates an empty file, or empties an existing one.
    virtual FsStatus CreateEmptyFile(const std::string& path) = 0;
    // Writes a whole file, replacing what it held, so that a crash leaves the old or the new
    // content (written beside it under the name & kReplacementSuffix, flushed, then renamed
    // over it).
    virtual FsStatus WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Writes bytes at offset; creates the file if it does not exist.
    virtual FsStatus WriteAt(const std::string& path, std::uint64_t offset,
                             const std::string& bytes) = 0;
    // Reads at most maxBytes from the start of a file.
    virtual FsResult<std::string> ReadFile(const std::string& path, std::uint64_t maxBytes) = 0;
    virtual FsResult<std::unique_ptr<InputStream>> OpenRead(const std::string& path) = 0;
    // Opens the file name inside a subfolder that SubFolders gave: the same as OpenRead of the
    // subfolder's Path, the separator and name. A service that keeps the listed folder open
    // finds the file from there, without walking the whole path again for every aircraft of a
    // category.
    virtual FsResult<std::unique_ptr<InputStream>> OpenReadIn(const FolderEntry& folder,
                                                              const std::string& name) {
        return OpenRead(folder.Path + kSep + name);
    }
    virtual FsResult<std::uint64_t> FileSize(const std::string& path) = 0;
    // The subfolders of a folder, in the order the system lists them.
    virtual FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) = 0;
    // The names of the files of a folder.
    virtual FsResult<std::vector<std::string>> Files(const std::string& path) = 0;
    // The path as it is spelled on disk (an exact match per component first, else the one
    // entry that matches ignoring case); components that do not exist are kept as given.
    virtual std::string Resolve(const std::string& path) = 0;
    // The folder at path, listed once, ready to receive folders (see FolderIntake). This one is
    // built on the calls above (SubFolders, Files and MoveFolder), so that a service that wraps
    // another sees every move; the disk's own lists the folder once and renames directly.
    virtual FsResult<std::unique_ptr<FolderIntake>> OpenIntake(const std::string& folder);
};

// The service on the real disk.
std::unique_ptr<FileSystem> CreateDiskFileSystem();

} // namespace korvane
