#pragma once
// Runs a program as a user's shell does, with its standard input on /dev/null (NUL on
// Windows), and collects what it wrote and how it ended.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvane::test {

struct ProcessResult {
    int ExitCode = -1; // -1: the program did not end by itself
    std::string Out;
    std::string Err;
};

// Environment changes: a value sets the variable, nothing removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {});

// A program whose standard output goes into a pipe of the smallest size, which nobody reads
// until Finish: a program that writes more than the pipe holds waits in that write, still
// holding what it holds then (korvane-cli writes its answer at the end, while it holds its
// locks). Standard error is dropped.
class UnreadOutputProcess {
public:
    UnreadOutputProcess(const std::string& program, const std::vector<std::string>& arguments,
                        const EnvironmentChanges& environment = {});
    ~UnreadOutputProcess();
    UnreadOutputProcess(const UnreadOutputProcess&) = delete;
    UnreadOutputProcess& operator=(const UnreadOutputProcess&) = delete;

    // Waits until the program has written something: true; false when it ended without a word
    // or a minute passed.
    bool WaitForOutput();
    // Reads the rest of the output and waits for the end of the program.
    ProcessResult Finish();

private:
#ifdef _WIN32
    void* process_ = nullptr;
    void* out_ = nullptr;
#else
    int pid_ = -1;
    int out_ = -1;
#endif
};

#ifndef _WIN32
// A program started in the background whose output is kept, to be paused and resumed while it
// works, then waited for.
class RunningProcess {
public:
    RunningProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const EnvironmentChanges& environment = {});
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    int Pid() const { return pid_; }
    // Stops the program (SIGSTOP) and returns once it is stopped: true, or false when it had
    // ended already.
    bool Pause();
    void Resume();
    // Waits for the end of the program.
    ProcessResult Wait();

private:
    int pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// The number of file locks (flock) that process pid holds now, as /proc/locks shows them;
// looking does not take them. -1 when the system does not show them.
int FlocksHeldBy(int pid);

// A program started in the background, ended (SIGTERM, then SIGKILL) when this object goes.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const EnvironmentChanges& environment = {});
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    int Pid() const { return pid_; }
    bool Running();
    // Ends the program and returns its exit code (-1 when it had to be stopped by a signal).
    int Stop();

private:
    int pid_ = -1;
    int exitCode_ = -1;
};
#endif

} // namespace korvane::test
