// NativeFolder on POSIX: an open descriptor of the folder, listed with getdents64 on Linux and
// readdir elsewhere, and the *at() calls that walk a name from it.

#include "NativeFolder.h"

#include <utility>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// An entry whose kind the listing leaves open, or a symbolic link, is asked about; a link
// counts as what it points to.
bool IsFolderEntry(int folderFd, const char* name, unsigned char type, bool needKind) {
    if (type == DT_DIR)
        return true;
    if (!needKind || (type != DT_UNKNOWN && type != DT_LNK))
        return false;
    struct stat st {};
    return ::fstatat(folderFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

NativeFolder::NativeFolder(NativeFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), listed_(std::exchange(other.listed_, false)) {}

NativeFolder& NativeFolder::operator=(NativeFolder&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        listed_ = std::exchange(other.listed_, false);
    }
    return *this;
}

bool NativeFolder::Open(const fs::path& path, std::error_code& ec) {
    return OpenUtf8(path.native(), ec);
}

bool NativeFolder::OpenUtf8(const std::string& path, std::error_code& ec) {
    return OpenAt(AT_FDCWD, path.c_str(), ec);
}

bool NativeFolder::OpenIn(const NativeFolder& parent, const std::string& relative,
                          std::error_code& ec) {
    if (parent.fd_ < 0) {
        Close();
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    return OpenAt(parent.fd_, relative.c_str(), ec);
}

bool NativeFolder::OpenAt(int parentFd, const char* path, std::error_code& ec) {
    Close();
    int fd = -1;
    do {
        fd = ::openat(parentFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ec = LastError();
        return false;
    }
    fd_ = fd;
    ec.clear();
    return true;
}

bool NativeFolder::IsOpen() const {
    return fd_ >= 0;
}

void NativeFolder::Close() {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    listed_ = false;
}

#ifdef __linux__

bool NativeFolder::ForEach(bool needKinds, const std::function<void(std::string_view, bool)>& take,
                           std::error_code& ec) {
    CountListing();
    ec.clear();
    if (fd_ < 0) {
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    // A second listing starts again from the first entry.
    if (listed_ && ::lseek(fd_, 0, SEEK_SET) < 0) {
        ec = LastError();
        return false;
    }
    listed_ = true;
    // The records are read field by field out of the byte buffer, never through a pointer to
    // a struct that the buffer does not hold as such.
    alignas(8) char buf[16 * 1024];
    for (;;) {
        const ssize_t got = ::getdents64(fd_, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ec = LastError();
            return false;
        }
        if (got == 0)
            return true;
        for (ssize_t at = 0; at < got;) {
            const char* record = buf + at;
            unsigned short length = 0;
            unsigned char type = DT_UNKNOWN;
            std::memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
            std::memcpy(&type, record + offsetof(struct dirent64, d_type), sizeof type);
            const char* name = record + offsetof(struct dirent64, d_name);
            at += length;
            if (IsDotOrDotDot(name))
                continue;
            take(std::string_view(name), IsFolderEntry(fd_, name, type, needKinds));
        }
    }
}

#else

bool NativeFolder::ForEach(bool needKinds, const std::function<void(std::string_view, bool)>& take,
                           std::error_code& ec) {
    CountListing();
    ec.clear();
    // The directory stream gets a descriptor of its own, since closing it closes that one.
    const int fd = fd_ < 0 ? -1 : ::dup(fd_);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        ec = fd_ < 0 ? std::make_error_code(std::errc::bad_file_descriptor) : LastError();
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::rewinddir(dir);
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (e == nullptr) {
            if (errno != 0)
                ec = LastError();
            break;
        }
        if (IsDotOrDotDot(e->d_name))
            continue;
        take(std::string_view(e->d_name), IsFolderEntry(fd_, e->d_name, e->d_type, needKinds));
    }
    ::closedir(dir);
    return !ec;
}

#endif

NativeFolder::Kind NativeFolder::KindOf(const char* name, std::error_code& ec) const {
    ec.clear();
    struct stat st {};
    if (::fstatat(fd_, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return Kind::Missing;
        ec = LastError();
        return Kind::Other;
    }
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISLNK(st.st_mode) ? Kind::Link : Kind::Other;
}

bool NativeFolder::MoveNoReplaceTo(const char* name, const NativeFolder& into, const char* newName,
                                   std::error_code& ec) const {
#if defined(__linux__) && defined(SYS_renameat2)
    // RENAME_NOREPLACE makes the check and the rename one step, so nothing can slip in between.
    constexpr unsigned kRenameNoReplace = 1;
    if (::syscall(SYS_renameat2, fd_, name, into.fd_, newName, kRenameNoReplace) == 0) {
        ec.clear();
        return true;
    }
    // Some file systems (and old kernels) do not know the flag; only then fall back.
    if (errno != EINVAL && errno != ENOSYS) {
        ec = LastError();
        return false;
    }
#endif
    // renameat() would replace an empty folder or a file of that name, so look first.
    struct stat st {};
    if (::fstatat(into.fd_, newName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    if (::renameat(fd_, name, into.fd_, newName) != 0) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

} // namespace korvane
