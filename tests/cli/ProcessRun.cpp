/*
 * Starts child programs for the CLI tests and collects their exit status and output, with a
 * Windows body and a POSIX body chosen by _WIN32. RunProcess sends both streams to temporary
 * files, waits for the end, then reads the files back, so a child writing much never blocks on a
 * full pipe. UnreadOutputProcess instead gives standard output a tiny pipe that is drained only in
 * Finish; WaitForOutput is called before Finish. On POSIX, RunningProcess and BackgroundProcess
 * add pausing, resuming and stopping by signals, and FlocksHeldBy reads /proc/locks. Each class
 * owns its child and kills it in its destructor when it is still running.
 */
#include "ProcessRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include "PathResolver.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <map>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvane::test {

#ifdef _WIN32

namespace {

// One argument as the C runtime's command-line parser reads it back: quoted when it holds a
// space or a quote, backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& argument) {
    // An argument with no blank or quote passes unchanged; an empty one falls through and becomes
    // "" so that it still counts as an argument. Example: a b becomes "a b".
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Held-back backslashes are written once each, except before a quote, where they are
        // doubled and one more escapes the quote: a\"b becomes "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

// Used for the program, its arguments and the environment, which CreateProcessW all takes as wide
// strings.
std::wstring Wide(const std::string& utf8) {
    return ToFsPath(utf8).native();
}

// The environment of this process with the changes, as a block for CreateProcessW. Windows
// sorts the block and compares names ignoring case.
std::wstring EnvironmentBlock(const EnvironmentChanges& changes) {
    // Keys are upper-cased so that a change to "path" replaces an inherited "Path" entry instead
    // of adding a second one; the stored text keeps its own spelling.
    auto upper = [](std::wstring text) {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towupper(c));
        return text;
    };
    std::map<std::wstring, std::wstring> variables; // upper-case name -> "Name=value"
    wchar_t* const strings = ::GetEnvironmentStringsW();
    // The block is a run of NUL-ended strings closed by an empty one, so the walk stops at the
    // first empty entry.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring text = entry;
        const std::size_t equals = text.find(L'=', 1); // "=C:=C:\\" names start with '='
        if (equals != std::wstring::npos)
            variables[upper(text.substr(0, equals))] = text;
    }
    ::FreeEnvironmentStringsW(strings);
    // Changes are applied after the inherited variables, so they win; a set variable is written
    // with the name as the caller spelled it.
    for (const auto& [name, value] : changes) {
        if (value)
            variables[upper(Wide(name))] = Wide(name) + L'=' + Wide(*value);
        else
            variables.erase(upper(Wide(name)));
    }
    // Iterating the map gives the entries in upper-case name order; each entry gets its own NUL
    // and the extra NUL after the loop ends the block.
    std::wstring block;
    for (const auto& [name, text] : variables) {
        block += text;
        block += L'\0';
    }
    block += L'\0';
    return block;
}

// Starts program with its standard input on NUL and its output on the two handles given.
HANDLE Start(const std::string& program, const std::vector<std::string>& arguments,
             const EnvironmentChanges& environment, HANDLE out, HANDLE err) {
    // Passing the program separately as the application name keeps CreateProcessW from searching
    // for it; it is still quoted into the command line because the child reads its argv[0] from
    // there.
    std::wstring commandLine = Quoted(Wide(program));
    for (const std::string& argument : arguments)
        commandLine += L' ' + Quoted(Wide(argument));
    std::wstring block = EnvironmentBlock(environment);

    // Only inheritable handles reach the child, and CreateProcessW passes them because its inherit
    // argument is TRUE; this covers the NUL input and the two output handles.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE input = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    // commandLine.data() gives CreateProcessW the writable buffer it requires; the parent's NUL
    // handle is closed whether or not the start worked.
    const BOOL ok =
        ::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &started);
    ::CloseHandle(input);
    if (!ok)
        throw std::runtime_error("cannot start " + program);
    ::CloseHandle(started.hThread);
    // The thread handle is closed at once since nothing waits on it; the caller owns the process
    // handle and must close it.
    return started.hProcess;
}

// A file for one output stream, removed when the object goes.
class OutputFile {
public:
    // GetTempFileNameW with 0 creates an empty file under a unique name; it is then reopened with
    // CREATE_ALWAYS as an inheritable handle for the child.
    OutputFile() {
        wchar_t folder[MAX_PATH + 1];
        ::GetTempPathW(MAX_PATH + 1, folder);
        wchar_t name[MAX_PATH + 1];
        if (::GetTempFileNameW(folder, L"kcl", 0, name) == 0)
            throw std::runtime_error("cannot make a temporary file");
        path_ = name;
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        // FILE_SHARE_READ lets Read open the file by name while this handle is still open.
        handle_ = ::CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, 0, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot open a temporary file");
    }
    // Errors from remove go into ec, so the destructor never throws.
    ~OutputFile() {
        ::CloseHandle(handle_);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    HANDLE Handle() const { return handle_; }
    // Reads by path, so it sees everything the child wrote through the shared handle once the
    // child has ended.
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Waits without a timeout and closes the handle, so it must not be used afterwards; the DWORD exit
// code is cast to int.
int WaitForExit(HANDLE process) {
    ::WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    return static_cast<int>(code);
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment) {
    // Files rather than pipes: the program may write much to both streams.
    const OutputFile out;
    const OutputFile err;
    ProcessResult result;
    // The child must have ended before Read so that all its output is in the files; both files are
    // removed when RunProcess returns.
    result.ExitCode =
        WaitForExit(Start(program, arguments, environment, out.Handle(), err.Handle()));
    result.Out = out.Read();
    result.Err = err.Read();
    return result;
}

UnreadOutputProcess::UnreadOutputProcess(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const EnvironmentChanges& environment) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Both ends start inheritable; the read end loses that flag, so only the write end reaches the
    // child.
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    // The smallest buffer the system gives: a longer output waits for a reader.
    if (!::CreatePipe(&read, &write, &inherit, 1))
        throw std::runtime_error("cannot make a pipe");
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    const HANDLE null = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr);
    // The object is not constructed when Start throws and its destructor will not run, so every
    // handle is closed here before rethrowing.
    try {
        process_ = Start(program, arguments, environment, write, null);
    } catch (...) {
        ::CloseHandle(read);
        ::CloseHandle(write);
        ::CloseHandle(null);
        throw;
    }
    ::CloseHandle(write);
    ::CloseHandle(null);
    // The parent's write end is closed after the start so that once the child exits the pipe has
    // no writer and Finish's reads stop.
    out_ = read;
}

// A child that Finish did not wait for is terminated with exit code 1.
UnreadOutputProcess::~UnreadOutputProcess() {
    if (process_ != nullptr) {
        ::TerminateProcess(static_cast<HANDLE>(process_), 1);
        ::CloseHandle(static_cast<HANDLE>(process_));
    }
    if (out_ != nullptr)
        ::CloseHandle(static_cast<HANDLE>(out_));
}

// Up to 6000 checks 10 ms apart, about a minute; PeekNamedPipe fails once the writer has gone and
// the pipe is empty.
bool UnreadOutputProcess::WaitForOutput() {
    for (int wait = 0; wait < 6000; ++wait) {
        DWORD available = 0;
        if (!::PeekNamedPipe(static_cast<HANDLE>(out_), nullptr, 0, nullptr, &available, nullptr))
            return false; // ended without a word
        if (available > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

ProcessResult UnreadOutputProcess::Finish() {
    ProcessResult result;
    char buffer[4096];
    DWORD n = 0;
    // Draining first lets a child blocked in its write finish and exit; the loop ends when
    // ReadFile fails on the broken pipe or reads nothing.
    while (::ReadFile(static_cast<HANDLE>(out_), buffer, sizeof buffer, &n, nullptr) && n > 0)
        result.Out.append(buffer, n);
    ::CloseHandle(static_cast<HANDLE>(out_));
    // Nulls make the destructor skip the kill and the closes.
    out_ = nullptr;
    result.ExitCode = WaitForExit(static_cast<HANDLE>(process_));
    process_ = nullptr;
    return result;
}

#else

namespace {

// The child's side: the environment, the standard streams, then the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments,
                       const EnvironmentChanges& environment, int out, int err) {
    // Runs in the child after fork, so setenv and unsetenv change only the environment that execv
    // passes on.
    for (const auto& [name, value] : environment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // argv[0] is the program path and the list ends with nullptr as execv requires; the strings
    // are not changed before execv.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers copied by
    // fork, and the parent sees 127.
    _exit(127);
}

std::string ReadAll(int fd) {
    std::string text;
    // The child wrote through a descriptor sharing this offset, which now sits at the end, so the
    // file is rewound before reading; this also lets a second read start over.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

int TempFile() {
    char name[] = "/tmp/korvane-cli-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    // The name is unlinked at once; the file lives as long as its descriptors and vanishes with
    // them.
    unlink(name);
    return fd;
}

// A child killed by a signal gives -1, the value ProcessResult keeps for a program that did not
// end by itself.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment) {
    // Files rather than pipes: the program may write much to both streams.
    const int out = TempFile();
    const int err = TempFile();
    // The child inherits both descriptors across fork and Exec puts them on its standard output
    // and error.
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid == 0)
        Exec(program, arguments, environment, out, err);
    int status = 0;
    // Waiting first ensures all output is in the files before ReadAll.
    waitpid(pid, &status, 0);
    ProcessResult result;
    result.ExitCode = ExitCodeOf(status);
    result.Out = ReadAll(out);
    result.Err = ReadAll(err);
    close(out);
    close(err);
    return result;
}

RunningProcess::RunningProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const EnvironmentChanges& environment)
    : out_(TempFile()), err_(TempFile()) {
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid_ == 0)
        Exec(program, arguments, environment, out_, err_);
}

RunningProcess::~RunningProcess() {
    if (!ended_) {
        // A child left running or paused is killed and continued, then reaped by waitpid.
        kill(pid_, SIGKILL);
        kill(pid_, SIGCONT);
        waitpid(pid_, &status_, 0);
    }
    close(out_);
    close(err_);
}

bool RunningProcess::Pause() {
    if (ended_)
        return false;
    kill(pid_, SIGSTOP);
    int status = 0;
    // WUNTRACED makes waitpid report the stop; if the child ended instead, its status is kept in
    // status_ and ended_ is set so no later call waits again.
    if (waitpid(pid_, &status, WUNTRACED) != pid_)
        return false;
    if (WIFSTOPPED(status))
        return true;
    ended_ = true;
    status_ = status;
    return false;
}

void RunningProcess::Resume() {
    if (!ended_)
        kill(pid_, SIGCONT);
}

ProcessResult RunningProcess::Wait() {
    if (!ended_) {
        // SIGCONT first so that a paused child runs to its end; waitpid without WUNTRACED would
        // otherwise block on it.
        kill(pid_, SIGCONT);
        waitpid(pid_, &status_, 0);
        ended_ = true;
    }
    ProcessResult result;
    result.ExitCode = ExitCodeOf(status_);
    // Wait can be called again: it returns the kept status and reads both files from the start.
    result.Out = ReadAll(out_);
    result.Err = ReadAll(err_);
    return result;
}

UnreadOutputProcess::UnreadOutputProcess(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const EnvironmentChanges& environment) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
#ifdef F_SETPIPE_SZ
    // The smallest buffer the system gives: a longer output waits for a reader.
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
#endif
    // Standard error goes to /dev/null.
    const int null = open("/dev/null", O_WRONLY);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid_ == 0) {
        // The child closes its copy of the read end, and the parent closes the write end below, so
        // the pipe's only reader is out_ and its only writer the child.
        close(ends[0]);
        Exec(program, arguments, environment, ends[1], null);
    }
    close(ends[1]);
    close(null);
    out_ = ends[0];
}

// A child that Finish did not reap is killed and reaped here.
UnreadOutputProcess::~UnreadOutputProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (out_ >= 0)
        close(out_);
}

bool UnreadOutputProcess::WaitForOutput() {
    pollfd wait{out_, POLLIN, 0};
    // A timeout gives 0 and an error -1, both false; a ready result without POLLIN set is false
    // too.
    return poll(&wait, 1, 60000) == 1 && (wait.revents & POLLIN) != 0;
}

// Draining before waitpid matters: a child blocked on the full pipe would never exit; read returns
// 0 once the child's end is closed.
ProcessResult UnreadOutputProcess::Finish() {
    ProcessResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.Out.append(buffer, static_cast<std::size_t>(n));
    }
    close(out_);
    out_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    // -1 in both fields makes the destructor skip its kill and close.
    pid_ = -1;
    result.ExitCode = ExitCodeOf(status);
    return result;
}

int FlocksHeldBy(int pid) {
    std::ifstream locks("/proc/locks");
    if (!locks)
        return -1;
    // "1: FLOCK  ADVISORY  WRITE 4242 00:2e:1234 0 EOF"
    int count = 0;
    // Fields are split on blanks; in the example line kind is FLOCK and owner 4242, so the line
    // counts for pid 4242. Only FLOCK lines count, not POSIX locks.
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, owner;
        fields >> number >> kind >> mode >> access >> owner;
        if (kind == "FLOCK" && owner == std::to_string(pid))
            ++count;
    }
    return count;
}

BackgroundProcess::BackgroundProcess(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const EnvironmentChanges& environment) {
    // One /dev/null descriptor serves as both standard output and standard error.
    const int null = open("/dev/null", O_WRONLY);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid_ == 0)
        Exec(program, arguments, environment, null, null);
    close(null);
}

BackgroundProcess::~BackgroundProcess() {
    Stop();
}

bool BackgroundProcess::Running() {
    if (pid_ < 0)
        return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs; once it returns pid_ the child is reaped, so pid_
    // becomes -1 and later calls answer false at once. A waitpid error counts as running.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = ExitCodeOf(status);
        pid_ = -1;
        return false;
    }
    return true;
}

int BackgroundProcess::Stop() {
    if (!Running())
        return exitCode_;
    kill(pid_, SIGTERM);
    // Up to 100 checks 50 ms apart, about five seconds; Running stores the exit code if the child
    // ends, and -1 stays when it was ended by a signal.
    for (int i = 0; i < 100 && Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A child that ignored SIGTERM is killed and reaped; exitCode_ stays -1.
    if (Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return exitCode_;
}

#endif

} // namespace korvane::test
