// Finding a running FS2000: the command lines that name it (Wine's among them) and those that
// only look alike, and a real process found in the system's process list while it runs.

#include "Fs2000Process.h"

#include <gtest/gtest.h>

#include <string>

#ifdef __linux__
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace korvane;

namespace {

using namespace std::string_literals;

TEST(Fs2000Process, CommandLinesThatNameFs2000AndThoseThatOnlyLookAlike) {
    struct Case {
        std::string CommandLine; // arguments separated by NUL bytes
        bool Names;
    } cases[] = {
        // Wine shows the Windows program's own command line.
        {"C:\\Program Files\\Microsoft Games\\FS2000\\FS2000.EXE\0"s, true},
        {"wine\0fs2000.exe\0"s, true},
        {"/usr/bin/wine64-preloader\0Z:\\games\\fs2000\\Fs2000.Exe\0/s\0"s, true},
        {"start.exe\0/unix\0/home/pilot/FS2000/fs2000.exe\0"s, true},
        // A whole command line in one argument, quoted, with blanks in the folder's name.
        {"sh\0-c\0cd /g && wine \"C:\\Microsoft Games\\FS2000\\FS2000.EXE\" -x\0"s, true},
        {"FS2000.EXE"s, true},
        {"vim\0fs2000.exe.txt\0"s, false},
        {"cp\0fs2000.exe.bak\0/tmp\0"s, false},
        {"wine\0myfs2000.exe\0"s, false},
        {"ls\0/games/FS2000\0"s, false},
        {"fs2000.ex\0"s, false},
        {""s, false},
    };
    for (const Case& c : cases) {
        std::string shown = c.CommandLine;
        for (char& ch : shown)
            ch = ch == '\0' ? '|' : ch;
        EXPECT_EQ(CommandLineNamesFs2000(c.CommandLine), c.Names) << shown;
    }
}

#ifdef __linux__

// A process that Wine would show as FS2000, found while it runs and no longer once it ended.
TEST(Fs2000Process, ARunningProcessNamedFs2000IsFoundUntilItEnds) {
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // sleep under another name, as Wine's loader runs under the Windows program's name.
        ::execl("/bin/sleep", "C:\\Program Files\\FS2000\\FS2000.EXE", "30",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char byte = 0;
    ASSERT_EQ(::read(execed[0], &byte, 1), 0); // the end comes once the program runs
    ::close(execed[0]);

    const auto found = FindRunningFs2000("/anywhere/FS2000/");
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find("process " + std::to_string(child) + ": "), std::string::npos) << *found;
    EXPECT_NE(found->find("FS2000.EXE"), std::string::npos) << *found;

    const auto after = FindRunningFs2000("/anywhere/FS2000/");
    EXPECT_TRUE(!after ||
                after->find("process " + std::to_string(child) + ":") == std::string::npos)
        << *after;
}

#endif

} // namespace
