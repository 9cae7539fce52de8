// Finding a running FS2000 on POSIX: the command lines of the processes in /proc.

#include "Fs2000Process.h"

#include "Text.h"

#include <algorithm>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace korvane {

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

} // namespace korvane
