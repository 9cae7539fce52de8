#pragma once
// How a command run in a forked child ended: killed by the test's kill switch, or to its end.
// Shared by the kill tests, which fork a child, kill it after the k-th file call and start again.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace korvane::test {

enum class Ending { Killed, Finished };

// Waits for child; a child that ended any other way than by SIGKILL or a clean exit fails the
// test.
inline Ending WaitForChild(pid_t child) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return Ending::Killed;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return Ending::Finished;
}

} // namespace korvane::test
