// NativeFile on Windows: handles of CreateFileW, and MoveFileExW for the renames.

#include "NativeFile.h"

#include "NativeFileCommon.h"
#include "NativeFolder.h"

#include <algorithm>
#include <limits>
#include <utility>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h turns these names into macros; the program uses them for its own functions.
#undef DeleteFile
#undef CreateFile
#undef MoveFile

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    const DWORD code = ::GetLastError();
    switch (code) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_NOT_SAME_DEVICE:
        return std::make_error_code(std::errc::cross_device_link);
    default:
        return {static_cast<int>(code), std::system_category()};
    }
}

} // namespace

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        std::error_code ignored;
        Close(ignored);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool NativeFile::IsOpen() const {
    return handle_ != nullptr;
}

bool NativeFile::IsFolder() const {
    return false;
} // CreateFileW opens no folder this way

bool NativeFile::Open(const fs::path& path, Mode mode, std::error_code& ec) {
    Close(ec);
    DWORD access = GENERIC_WRITE;
    DWORD disposition = OPEN_ALWAYS;
    switch (mode) {
    case Mode::Read:
        access = GENERIC_READ;
        disposition = OPEN_EXISTING;
        break;
    case Mode::Update:
        disposition = OPEN_ALWAYS;
        break;
    case Mode::Truncate:
        disposition = CREATE_ALWAYS;
        break;
    }
    HANDLE h =
        ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ec = LastError();
        return false;
    }
    handle_ = h;
    ec.clear();
    return true;
}

bool NativeFile::OpenUtf8(const std::string& path, Mode mode, std::error_code& ec) {
    return Open(fs::path(std::u8string(path.begin(), path.end())), mode, ec);
}

bool NativeFile::OpenIn(const NativeFolder& folder, const char* relative, Mode mode,
                        std::error_code& ec) {
    const std::string_view text(relative);
    return Open(folder.path_ / fs::path(std::u8string(text.begin(), text.end())), mode, ec);
}

std::ptrdiff_t NativeFile::Read(char* buf, std::size_t n, std::error_code& ec) {
    DWORD got = 0;
    if (!::ReadFile(static_cast<HANDLE>(handle_), buf, static_cast<DWORD>(std::min(n, kMaxChunk)),
                    &got, nullptr)) {
        ec = LastError();
        return -1;
    }
    ec.clear();
    return static_cast<std::ptrdiff_t>(got);
}

bool NativeFile::WriteAt(std::uint64_t offset, std::string_view bytes, std::error_code& ec) {
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
        if (!::WriteFile(static_cast<HANDLE>(handle_), bytes.data(), chunk, &written, &at)) {
            ec = LastError();
            return false;
        }
        offset += written;
        bytes.remove_prefix(written);
    }
    ec.clear();
    return true;
}

bool NativeFile::Sync(std::error_code& ec) {
    if (!::FlushFileBuffers(static_cast<HANDLE>(handle_))) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

bool NativeFile::Close(std::error_code& ec) {
    ec.clear();
    if (handle_ == nullptr) {
        return true;
    }
    const bool closed = ::CloseHandle(static_cast<HANDLE>(std::exchange(handle_, nullptr)));
    if (!closed) {
        ec = LastError();
    }
    return closed;
}

bool MoveNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused, and without
    // MOVEFILE_COPY_ALLOWED a move to another drive fails instead of copying.
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

// The name of the entry to as its folder spells it.
std::wstring SpelledName(const fs::path& to) {
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileExW(to.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    ::FindClose(search);
    return found.cFileName;
}

bool RenameLetterCase(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (!MoveNoReplace(from, to, ec)) {
        return false;
    }
    if (SpelledName(to) == to.filename().native()) {
        return true;
    }
    // Wine, on a file system that tells case apart, takes the new name for the one the folder
    // has and reports success without renaming. A free name between the two spellings does it;
    // when the second step fails the folder goes back to its own name.
    for (int n = 0; n < 100; ++n) {
        fs::path between = from;
        between += L".case" + std::to_wstring(n);
        std::error_code exists;
        if (fs::exists(fs::symlink_status(between, exists))) {
            continue;
        }
        if (!MoveNoReplace(from, between, ec)) {
            return false;
        }
        if (MoveNoReplace(between, to, ec)) {
            return true;
        }
        std::error_code back;
        MoveNoReplace(between, from, back);
        return false;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return false;
}

bool RenameReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ec = LastError();
        return false;
    }
    ec.clear();
    return true;
}

bool SyncFolder(const fs::path& folder, std::error_code& ec) {
    // NTFS journals its folder entries, and the renames above ask for write-through.
    FolderSynced(folder);
    ec.clear();
    return true;
}

} // namespace korvane
