// Two korvane-cli on one FS2000 folder: while the first holds the folder, the second is refused
// with exit code 4 and touches nothing; once the first has ended, the second runs.

#include "CliWorld.h"

#include <gtest/gtest.h>

namespace korvane::test {
namespace {

TEST(CliLock, ASecondKorvaneCliIsRefusedWhileTheFirstHoldsTheFolder) {
    // Enough aircraft that the first one's answer does not fit into the pipe.
    const CliWorld world(400);
    // The first writes its answer at the end of its run, while it holds its locks, into a pipe
    // that nobody reads yet: it waits there.
    UnreadOutputProcess first(
        CliProgram(),
        {"--fs", world.Fs, "--data-dir", world.Data, "--json", "aircraft", "FS Aircraft"},
        {{"HOME", world.Home}});
    ASSERT_TRUE(first.WaitForOutput()) << "the first korvane-cli ended without a word";

    const std::vector<std::string> aircraft = world.SubFolders("AIRCRAFT");
    const ProcessResult second = world.Run({"activate", "Jets"});
    EXPECT_EQ(second.ExitCode, 4) << second.Err;
    EXPECT_EQ(second.Out, "");
    EXPECT_NE(second.Err.find("Another Korvane is already working on"), std::string::npos)
        << second.Err;
    EXPECT_EQ(world.SubFolders("AIRCRAFT"), aircraft);
    EXPECT_TRUE(world.FolderThere("QOR02"));

    // The first finishes as if it had been alone.
    const ProcessResult firstResult = first.Finish();
    EXPECT_EQ(firstResult.ExitCode, 0);
    const JsonValue answer = JsonValue::Parse(firstResult.Out);
    EXPECT_EQ(answer["exit_code"].Number(), 0);
    EXPECT_EQ(answer["result"].String(), "done");

    const ProcessResult alone = world.Run({"activate", "Jets"});
    EXPECT_EQ(alone.ExitCode, 0) << alone.Err;
    EXPECT_FALSE(world.FolderThere("QOR02"));
}

} // namespace
} // namespace korvane::test
