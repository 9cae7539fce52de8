// NativeFile on POSIX: file descriptors, openat() relative to open folders, and rename().

#include "NativeFile.h"

#include "NativeFileCommon.h"
#include "NativeFolder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// FIFOs, devices and sockets are no files of FS2000's: a FIFO blocks the reader until someone
// writes to it, and a device such as /dev/zero never ends.
class NotRegularFileCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "korvane.file"; }
    std::string message(int) const override {
        return "it is not a regular file (a pipe, a device or the like)";
    }
};

std::error_code NotRegularFile() {
    static const NotRegularFileCategory category;
    return {1, category};
}

} // namespace

NativeFile::NativeFile(NativeFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::exchange(other.folder_, false)),
      kindKnown_(std::exchange(other.kindKnown_, false)),
      sizeAtOpen_(std::exchange(other.sizeAtOpen_, kUnknownSize)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        std::error_code ignored;
        Close(ignored);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::exchange(other.folder_, false);
        kindKnown_ = std::exchange(other.kindKnown_, false);
        sizeAtOpen_ = std::exchange(other.sizeAtOpen_, kUnknownSize);
    }
    return *this;
}

bool NativeFile::IsOpen() const {
    return fd_ >= 0;
}

bool NativeFile::IsFolder() const {
    if (kindKnown_) {
        return folder_;
    }
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

int OpenFlags(NativeFile::Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
    case NativeFile::Mode::Read:
        // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
        flags |= O_RDONLY | O_NONBLOCK | O_NOCTTY;
        break;
    case NativeFile::Mode::Update:
        flags |= O_WRONLY | O_CREAT;
        break;
    case NativeFile::Mode::Truncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    return flags;
}

// The status of an open descriptor. glibc's fstat is an fstatat with an empty path, which the
// kernel copies in and looks up before it finds the descriptor; the plain fstat call goes
// straight to it. A listing asks once per aircraft, so this is a measurable part of it.
int StatusOf(int fd, struct stat& st) {
#if defined(__linux__) && defined(__x86_64__) // where the call fills the C library's struct stat
    return static_cast<int>(::syscall(SYS_fstat, fd, &st));
#else
    return ::fstat(fd, &st);
#endif
}

// What opening for reading learns of the item it opened.
struct OpenedItem {
    bool Known = false;
    bool Folder = false;
    std::uint64_t Size = NativeFile::kUnknownSize;
};

// What kind of item fd is: false, with errno set (0 for an item that is neither a regular file
// nor a folder), when it is none the program reads. Folders stay openable: the readers above
// tell them apart through IsFolder.
bool LookAt(int fd, OpenedItem& item) {
    struct stat st {};
    if (StatusOf(fd, st) != 0) {
        return false;
    }
    if (!(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        errno = 0;
        return false;
    }
    item.Known = true;
    item.Folder = S_ISDIR(st.st_mode);
    if (!item.Folder && st.st_size >= 0) {
        item.Size = static_cast<std::uint64_t>(st.st_size);
    }
    return true;
}

// openat() relative to folderFd (AT_FDCWD for a plain path); the descriptor, or -1 with errno
// set (0 for an item that is neither a regular file nor a folder, opened for reading). With
// lookAtKind false, any item opens for reading.
int OpenAt(int folderFd, const char* path, NativeFile::Mode mode, OpenedItem& item,
           bool lookAtKind = true) {
    int fd = -1;
    do {
        fd = ::openat(folderFd, path, OpenFlags(mode), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && mode == NativeFile::Mode::Read && lookAtKind && !LookAt(fd, item)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The error of a failed OpenAt.
std::error_code OpenError() {
    return errno == 0 ? NotRegularFile() : LastError();
}

} // namespace

void NativeFile::Adopt(int fd, bool kindKnown, bool folder, std::uint64_t size) {
    fd_ = fd;
    kindKnown_ = kindKnown;
    folder_ = folder;
    sizeAtOpen_ = size;
}

bool NativeFile::Open(const fs::path& path, Mode mode, std::error_code& ec) {
    return OpenUtf8(path.native(), mode, ec);
}

bool NativeFile::OpenFrom(int folderFd, const char* path, Mode mode, bool lookAtKind,
                          std::error_code& ec) {
    Close(ec);
    OpenedItem item;
    const int fd = OpenAt(folderFd, path, mode, item, lookAtKind);
    if (fd < 0) {
        ec = OpenError();
        return false;
    }
    Adopt(fd, item.Known, item.Folder, item.Size);
    ec.clear();
    return true;
}

bool NativeFile::OpenUtf8(const std::string& path, Mode mode, std::error_code& ec) {
    return OpenFrom(AT_FDCWD, path.c_str(), mode, true, ec);
}

bool NativeFile::OpenIn(const NativeFolder& folder, const char* relative, Mode mode,
                        std::error_code& ec) {
    if (folder.fd_ < 0) {
        Close(ec);
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    return OpenFrom(folder.fd_, relative, mode, true, ec);
}

bool NativeFile::OpenInUnchecked(const NativeFolder& folder, const char* relative,
                                 std::error_code& ec) {
    if (folder.fd_ < 0) {
        Close(ec);
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    return OpenFrom(folder.fd_, relative, Mode::Read, false, ec);
}

bool NativeFile::CheckKind(std::error_code& ec) {
    OpenedItem item;
    if (fd_ < 0) {
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    if (!LookAt(fd_, item)) {
        ec = OpenError();
        return false;
    }
    Adopt(fd_, item.Known, item.Folder, item.Size);
    ec.clear();
    return true;
}

std::ptrdiff_t NativeFile::Read(char* buf, std::size_t n, std::error_code& ec) {
    ssize_t got = -1;
    do {
        got = ::read(fd_, buf, std::min(n, kMaxChunk));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        ec = LastError();
        return -1;
    }
    ec.clear();
    return static_cast<std::ptrdiff_t>(got);
}

bool NativeFile::WriteAt(std::uint64_t offset, std::string_view bytes, std::error_code& ec) {
    while (!bytes.empty()) {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
            ec = std::make_error_code(std::errc::file_too_large);
            return false;
        }
        const ssize_t written = ::pwrite(fd_, bytes.data(), std::min(bytes.size(), kMaxChunk),
                                         static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ec = LastError();
            return false;
        }
        offset += static_cast<std::uint64_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    ec.clear();
    return true;
}

bool NativeFile::Sync(std::error_code& ec) {
    if (::fsync(fd_) != 0) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

bool NativeFile::Close(std::error_code& ec) {
    ec.clear();
    if (fd_ < 0) {
        return true;
    }
    folder_ = kindKnown_ = false;
    sizeAtOpen_ = kUnknownSize;
    // The descriptor is gone even when close reports an error, so it is never retried.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
        ec = LastError();
        return false;
    }
    return true;
}

bool MoveNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
#if defined(__linux__) && defined(SYS_renameat2)
    // RENAME_NOREPLACE makes the check and the rename one step, so nothing can slip in between.
    constexpr unsigned kRenameNoReplace = 1;
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kRenameNoReplace) ==
        0) {
        ec.clear();
        return true;
    }
    // Some file systems (and old kernels) do not know the flag; only then fall back.
    if (errno != EINVAL && errno != ENOSYS) {
        ec = LastError();
        return false;
    }
#endif
    // rename() would replace an empty folder or a file of that name, so look first.
    std::error_code statError;
    if (fs::exists(fs::symlink_status(to, statError))) {
        ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

bool RenameLetterCase(const fs::path& from, const fs::path& to, std::error_code& ec) {
    return MoveNoReplace(from, to, ec);
}

bool RenameReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

bool SyncFolder(const fs::path& folder, std::error_code& ec) {
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ec = LastError();
        return false;
    }
    // Some file systems cannot flush a folder and say so with EINVAL; there is nothing to wait
    // for then.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ec = synced ? std::error_code{} : LastError();
    ::close(fd);
    if (synced)
        FolderSynced(folder);
    return synced;
}

} // namespace korvane
