// Finding a running FS2000 on Windows: the system's process list, each fs2000.exe matched to
// this folder's FS2000.exe by file identity.

#include "Fs2000Process.h"

#include "Fs2000ProgramName.h"
#include "PathResolver.h"
#include "Text.h"

#include <cstdint>
#include <filesystem>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

namespace korvane {

namespace {

// The identity of a file (volume and index), or nothing when it cannot be opened.
std::optional<std::pair<DWORD, std::uint64_t>> FileIdentity(const std::filesystem::path& path) {
    HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool got = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    if (!got)
        return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The full path of the program file a process runs, or nothing when the system will not say.
std::optional<std::wstring> ProgramFile(DWORD pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return std::nullopt;
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    const bool got = ::QueryFullProcessImageNameW(process, 0, path.data(), &size) != 0;
    ::CloseHandle(process);
    if (!got)
        return std::nullopt;
    path.resize(size);
    return path;
}

std::string Narrow(const std::wstring& text) {
    return ToUtf8(std::filesystem::path(text));
}

} // namespace

std::optional<std::string> FindRunningFs2000(const std::string& fsPath) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto ours = FileIdentity(ToFsPath(fsPath + "FS2000.exe"));
    std::optional<std::string> found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found;
         more = ::Process32NextW(snapshot, &entry)) {
        const std::string name = Narrow(entry.szExeFile);
        if (!NamesFs2000Program(name))
            continue;
        const std::string pid = std::to_string(entry.th32ProcessID);
        const auto file = ProgramFile(entry.th32ProcessID);
        if (!file) {
            found = "process " + pid + ": " + name;
            break;
        }
        // Another installation's FS2000 does not mind what happens in this folder; when either
        // file cannot be told, it counts.
        const auto theirs = FileIdentity(std::filesystem::path(*file));
        if (ours && theirs && *ours != *theirs)
            continue;
        found = "process " + pid + ": " + Narrow(*file);
    }
    ::CloseHandle(snapshot);
    return found;
}

} // namespace korvane
