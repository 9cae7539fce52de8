#pragma once
// Keeps a second Korvane away from the folders this one works on.
//
// Two programs that move the same folders and write the same catalog undo each other's work: a
// window with an older view deletes a category the other has just filled, a second start
// "recovers" the journal of an activation that is still running. So each run holds an exclusive
// lock on every folder it changes (the FS2000 folder and the folder of its catalog) from before
// its first look at them until it ends.
//
// The lock is the system's own lock on a small file, QOR.LCK, in each folder (flock on POSIX,
// LockFileEx on Windows). The system drops it when the process ends, however it ends, so a
// killed run never leaves a stale lock that the user would have to clear. The file itself stays:
// removing it would let a third run lock a new file of that name while the second still holds
// the old one.
//
// Where the lock file cannot be made because the folder is not writable, the folder itself is
// locked on POSIX; nothing in such a folder can be changed anyway.
//
// Two locks in one process exclude each other too, so a test can play the second run.

#include <memory>
#include <string>
#include <vector>

namespace korvane {

inline constexpr const char* kLockFileName = "QOR.LCK";

class InstanceLock {
public:
    enum class Outcome {
        Held,   // every folder asked for is locked by this object
        Busy,   // another run holds the folder named in Result::Folder
        Failed, // the folder named could not be locked for another reason (in Result::Reason)
    };
    struct Result {
        Outcome Status = Outcome::Held;
        std::string Folder; // the folder that is busy or failed
        std::string Reason; // the system's reason in words, for Failed
    };

    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Locks every folder given (full paths; a trailing separator is allowed), keeping the locks
    // of those already held, and releases the folders held before that are no longer named. Two
    // paths that reach one folder take one lock. Never waits: a folder locked elsewhere is Busy
    // at once. On Busy or Failed every lock of this object is released.
    Result Hold(const std::vector<std::string>& folders);
    // Releases every lock.
    void Release();
    // The folders held now, as they were given.
    std::vector<std::string> Folders() const;

    struct Held; // one locked folder (platform handle and identity)

private:
    std::vector<std::unique_ptr<Held>> held_;
};

} // namespace korvane
