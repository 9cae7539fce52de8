#include "InstanceLock.h"

#include "PathResolver.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane {

namespace {

// The system's reason in plain words, as the file-system service gives it.
std::string Words(const std::error_code& ec) {
    std::string text = ec.message();
    while (!text.empty() &&
           (text.back() == '.' || text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return "system error " + std::to_string(ec.value());
    if (text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

// The lock file's path in folder.
std::string LockFilePath(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && !IsSeparator(path.back()))
        path += '/';
    return path + kLockFileName;
}

} // namespace

#ifdef _WIN32

struct InstanceLock::Held {
    std::string Folder;
    HANDLE File = INVALID_HANDLE_VALUE;
    DWORD Volume = 0; // identity of the lock file, so that two spellings of a folder take one lock
    std::uint64_t Index = 0;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (File != INVALID_HANDLE_VALUE)
            ::CloseHandle(File); // closing the handle ends its lock
    }
    bool SameFolder(const Held& other) const {
        return Volume == other.Volume && Index == other.Index;
    }
};

namespace {

using Outcome = InstanceLock::Outcome;

std::string LastErrorWords() {
    return Words({static_cast<int>(::GetLastError()), std::system_category()});
}

// Opens the folder's lock file and learns its identity.
bool OpenFolder(const std::string& folder, InstanceLock::Held& held, std::string& reason) {
    const std::filesystem::path path = ToFsPath(LockFilePath(folder));
    // Every sharing mode, so that the lock file never keeps anyone from reading, renaming or
    // removing anything; only the byte lock below excludes.
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        // A lock file another user made, or a folder that is not writable: reading is enough to
        // lock.
        h = ::CreateFileW(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        reason = LastErrorWords();
        return false;
    }
    held.File = h;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) {
        reason = LastErrorWords();
        return false;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        ::GetFileType(h) != FILE_TYPE_DISK) {
        reason = std::string(kLockFileName) + " there is not a plain file";
        return false;
    }
    held.Volume = info.dwVolumeSerialNumber;
    held.Index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

Outcome LockFolder(InstanceLock::Held& held, std::string& reason) {
    OVERLAPPED at{};
    if (::LockFileEx(held.File, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return Outcome::Held;
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return Outcome::Busy;
    reason = Words({static_cast<int>(code), std::system_category()});
    return Outcome::Failed;
}

} // namespace

#else // POSIX

struct InstanceLock::Held {
    std::string Folder;
    int Dir = -1;     // the folder itself
    int File = -1;    // its lock file, when one could be opened
    dev_t Device = 0; // identity of the folder, so that two spellings of it take one lock
    ino_t Inode = 0;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        // Closing the last descriptor of an open file ends its lock.
        if (File >= 0)
            ::close(File);
        if (Dir >= 0)
            ::close(Dir);
    }
    bool SameFolder(const Held& other) const {
        return Device == other.Device && Inode == other.Inode;
    }
};

namespace {

using Outcome = InstanceLock::Outcome;

std::string LastErrorWords() {
    return Words({errno, std::generic_category()});
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens the folder and learns its identity.
bool OpenFolder(const std::string& folder, InstanceLock::Held& held, std::string& reason) {
    held.Dir = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (held.Dir < 0 || ::fstat(held.Dir, &st) != 0) {
        reason = LastErrorWords();
        return false;
    }
    held.Device = st.st_dev;
    held.Inode = st.st_ino;
    return true;
}

// Locks fd without waiting; the reason is set for Failed.
Outcome LockNow(int fd, std::string& reason) {
    int done = -1;
    do {
        done = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (done != 0 && errno == EINTR);
    if (done == 0)
        return Outcome::Held;
    if (errno == EWOULDBLOCK || errno == EAGAIN)
        return Outcome::Busy;
    reason = LastErrorWords();
    return Outcome::Failed;
}

// The lock file, or -1 with the reason. No symbolic link is followed, and nothing but a plain
// file is taken: a FIFO or a device of that name must neither hang the start nor be touched.
int OpenLockFile(const std::string& path, std::string& reason) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = OpenRetrying(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        // Made by another user, or in a folder that is not writable: reading is enough to lock.
        fd = OpenRetrying(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        reason = LastErrorWords();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = std::string(kLockFileName) + " there is not a plain file";
        return -1;
    }
    return fd;
}

// The folder's own lock keeps out a run that could not make the lock file (a folder that is not
// writable for it); the lock file's keeps out a run on another machine, as a network file system
// may not lock folders. Either is enough; busy on either is busy.
Outcome LockFolder(const std::string& folder, InstanceLock::Held& held, std::string& reason) {
    std::string folderReason;
    const Outcome onFolder = LockNow(held.Dir, folderReason);
    if (onFolder == Outcome::Busy)
        return onFolder;
    held.File = OpenLockFile(LockFilePath(folder), reason);
    if (held.File < 0)
        return onFolder == Outcome::Held ? Outcome::Held : Outcome::Failed;
    const Outcome onFile = LockNow(held.File, reason);
    if (onFile == Outcome::Failed && onFolder == Outcome::Held)
        return Outcome::Held;
    return onFile;
}

} // namespace

#endif

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::Hold(const std::vector<std::string>& folders) {
    std::vector<std::unique_ptr<Held>> now;
    for (const std::string& given : folders) {
        const std::string folder = WithoutTrailingSeparators(given);
        auto held = std::make_unique<Held>();
        held->Folder = given;
        std::string reason;
        if (!OpenFolder(folder, *held, reason)) {
            Release();
            return {Outcome::Failed, given, reason};
        }
        // Two paths of one folder: the lock of the first serves both. A second lock of the same
        // folder would only find the first in its way.
        const auto same = [&held](const std::unique_ptr<Held>& other) {
            return other && held->SameFolder(*other);
        };
        if (std::any_of(now.begin(), now.end(), same))
            continue;
        if (auto before = std::find_if(held_.begin(), held_.end(), same); before != held_.end()) {
            now.push_back(std::move(*before));
            continue;
        }
#ifdef _WIN32
        const Outcome outcome = LockFolder(*held, reason);
#else
        const Outcome outcome = LockFolder(folder, *held, reason);
#endif
        if (outcome != Outcome::Held) {
            Release();
            return {outcome, given, reason};
        }
        now.push_back(std::move(held));
    }
    // Folders no longer named are let go.
    held_ = std::move(now);
    return {};
}

void InstanceLock::Release() {
    held_.clear();
}

std::vector<std::string> InstanceLock::Folders() const {
    std::vector<std::string> names;
    for (const auto& held : held_)
        if (held)
            names.push_back(held->Folder);
    return names;
}

} // namespace korvane
