// A folder's lock on Windows: LockFileEx on a byte of its lock file.

#include "InstanceLockSystem.h"

#include "PathResolver.h"

#include <filesystem>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane {

namespace {

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::string LastErrorWords() {
    return lock::Words({static_cast<int>(::GetLastError()), std::system_category()});
}

} // namespace

InstanceLock::Held::~Held() {
    if (HandleOf(FileHandle) != INVALID_HANDLE_VALUE)
        ::CloseHandle(HandleOf(FileHandle)); // closing the handle ends its lock
}

namespace lock {

// Opens the folder's lock file and learns its identity: the lock file stands for the folder.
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
    held.FileHandle = reinterpret_cast<std::intptr_t>(h);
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
    held.Device = info.dwVolumeSerialNumber;
    held.Index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

InstanceLock::Outcome LockFolder(const std::string&, InstanceLock::Held& held,
                                 std::string& reason) {
    OVERLAPPED at{};
    if (::LockFileEx(HandleOf(held.FileHandle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                     0, 1, 0, &at))
        return InstanceLock::Outcome::Held;
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return InstanceLock::Outcome::Busy;
    reason = Words({static_cast<int>(code), std::system_category()});
    return InstanceLock::Outcome::Failed;
}

} // namespace lock

} // namespace korvane
