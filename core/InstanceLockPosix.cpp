// A folder's lock on POSIX: flock on the folder itself and on its lock file.

#include "InstanceLockSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

using Outcome = InstanceLock::Outcome;

std::string LastErrorWords() {
    return lock::Words({errno, std::generic_category()});
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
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

} // namespace

InstanceLock::Held::~Held() {
    // Closing the last descriptor of an open file ends its lock.
    if (FileHandle >= 0)
        ::close(static_cast<int>(FileHandle));
    if (FolderHandle >= 0)
        ::close(static_cast<int>(FolderHandle));
}

namespace lock {

// Opens the folder itself, which is locked too, and learns its identity.
bool OpenFolder(const std::string& folder, InstanceLock::Held& held, std::string& reason) {
    held.FolderHandle = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (held.FolderHandle < 0 || ::fstat(static_cast<int>(held.FolderHandle), &st) != 0) {
        reason = LastErrorWords();
        return false;
    }
    held.Device = st.st_dev;
    held.Index = st.st_ino;
    return true;
}

// The folder's own lock keeps out a run that could not make the lock file (a folder that is not
// writable for it); the lock file's keeps out a run on another machine, as a network file system
// may not lock folders. Either is enough; busy on either is busy.
InstanceLock::Outcome LockFolder(const std::string& folder, InstanceLock::Held& held,
                                 std::string& reason) {
    std::string folderReason;
    const Outcome onFolder = LockNow(static_cast<int>(held.FolderHandle), folderReason);
    if (onFolder == Outcome::Busy)
        return onFolder;
    held.FileHandle = OpenLockFile(LockFilePath(folder), reason);
    if (held.FileHandle < 0)
        return onFolder == Outcome::Held ? Outcome::Held : Outcome::Failed;
    const Outcome onFile = LockNow(static_cast<int>(held.FileHandle), reason);
    if (onFile == Outcome::Failed && onFolder == Outcome::Held)
        return Outcome::Held;
    return onFile;
}

} // namespace lock

} // namespace korvane
