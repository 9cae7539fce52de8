#include "Fs2000Process.h"

#include "PathResolver.h"
#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korvane {

namespace {

constexpr std::string_view kProgramName = "fs2000.exe";

bool IsWordBreak(char c) {
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'';
}

// The part of a word after its last slash or backslash.
std::string_view LastPart(std::string_view word) {
    const auto cut = word.find_last_of("/\\");
    return cut == std::string_view::npos ? word : word.substr(cut + 1);
}

} // namespace

bool CommandLineNamesFs2000(std::string_view commandLine) {
    std::size_t start = 0;
    while (start < commandLine.size()) {
        std::size_t end = start;
        while (end < commandLine.size() && !IsWordBreak(commandLine[end]))
            ++end;
        if (end > start &&
            EqualsNoCase(LastPart(commandLine.substr(start, end - start)), kProgramName))
            return true;
        start = end + 1;
    }
    return false;
}

#ifdef _WIN32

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
        if (!EqualsNoCase(LastPart(name), kProgramName))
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

#else

namespace {

// At most this much of a command line is read: FS2000's name comes early, and a process whose
// command line is huge must not cost much.
constexpr std::size_t kMaxCommandLine = 64 * 1024;

bool AllDigits(const char* text) {
    if (*text == '\0')
        return false;
    for (; *text != '\0'; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// The command line of a process, as far as it can be read.
std::string CommandLineOf(int procFd, const char* pid) {
    const std::string path = std::string(pid) + "/cmdline";
    int fd = -1;
    do {
        fd = ::openat(procFd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return {};
    std::string text(kMaxCommandLine, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

// The command line made readable for a message: NUL bytes as blanks, cut when long.
std::string Readable(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    constexpr std::size_t kShown = 160;
    if (text.size() > kShown)
        text = LeftChars(text, kShown) + "...";
    return text;
}

} // namespace

std::optional<std::string> FindRunningFs2000(const std::string& /*fsPath*/) {
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return std::nullopt;
    const std::string self = std::to_string(::getpid());
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(proc)) {
        if (!AllDigits(entry->d_name) || self == entry->d_name)
            continue;
        const std::string commandLine = CommandLineOf(::dirfd(proc), entry->d_name);
        if (CommandLineNamesFs2000(commandLine)) {
            found = "process " + std::string(entry->d_name) + ": " + Readable(commandLine);
            break;
        }
    }
    ::closedir(proc);
    return found;
}

#endif

} // namespace korvane
