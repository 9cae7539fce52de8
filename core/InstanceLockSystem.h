#pragma once
// The system's part of InstanceLock (InstanceLockPosix.cpp, InstanceLockWindows.cpp): what one
// locked folder holds, and the calls that open and lock it.

#include "InstanceLock.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace korvane {

struct InstanceLock::Held {
    std::string Folder; // as it was given
    // The identity of what is locked, so that two spellings of a folder take one lock: the
    // folder's device and inode on POSIX, its lock file's volume and file index on Windows.
    std::uint64_t Device = 0;
    std::uint64_t Index = 0;
    // The system's open handles, -1 when not open: on POSIX the descriptors of the folder and of
    // its lock file, on Windows the lock file's handle only. Closing them ends the lock.
    std::intptr_t FolderHandle = -1;
    std::intptr_t FileHandle = -1;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();

    bool SameFolder(const Held& other) const {
        return Device == other.Device && Index == other.Index;
    }
};

namespace lock {

// Opens the folder (given without trailing separators) and learns its identity; false with the
// reason in words.
bool OpenFolder(const std::string& folder, InstanceLock::Held& held, std::string& reason);

// Locks the folder opened by OpenFolder without waiting; the reason is set for Failed.
InstanceLock::Outcome LockFolder(const std::string& folder, InstanceLock::Held& held,
                                 std::string& reason);

// The system's reason in plain words, as the file-system service gives it.
std::string Words(const std::error_code& ec);

// The lock file's path in folder.
std::string LockFilePath(const std::string& folder);

} // namespace lock

} // namespace korvane
