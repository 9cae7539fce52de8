#include "ProcessRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korvane::test {

namespace {

// The child's side: the environment, the standard streams, then the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments,
                       const EnvironmentChanges& environment, int out, int err) {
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
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

std::string ReadAll(int fd) {
    std::string text;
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
    unlink(name);
    return fd;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment) {
    // Files rather than pipes: the program may write much to both streams.
    const int out = TempFile();
    const int err = TempFile();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid == 0)
        Exec(program, arguments, environment, out, err);
    int status = 0;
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
        kill(pid_, SIGCONT);
        waitpid(pid_, &status_, 0);
        ended_ = true;
    }
    ProcessResult result;
    result.ExitCode = ExitCodeOf(status_);
    result.Out = ReadAll(out_);
    result.Err = ReadAll(err_);
    return result;
}

int FlocksHeldBy(int pid) {
    std::ifstream locks("/proc/locks");
    if (!locks)
        return -1;
    // "1: FLOCK  ADVISORY  WRITE 4242 00:2e:1234 0 EOF"
    int count = 0;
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
    for (int i = 0; i < 100 && Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return exitCode_;
}

} // namespace korvane::test
