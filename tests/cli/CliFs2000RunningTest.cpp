// While FS2000 runs, korvane-cli moves and deletes nothing, with the window's message, and still
// lists. FS2000 is played by a program whose command line names FS2000.EXE, as Wine shows it;
// this test runs alone (RUN_SERIAL), since every other Korvane on the machine sees it too.

#include "CliWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

std::string CommandLineOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CliFs2000Running, CommandsThatMoveFoldersRefuseWhileFs2000Runs) {
    CliWorld world;
    const fs::path fakeFs2000 = world.Root.path() / "wine" / "FS2000.EXE";
    fs::create_directories(fakeFs2000.parent_path());
    fs::create_symlink("/bin/sleep", fakeFs2000);
    const std::string catalog = world.Catalog();
    const auto jets = world.FoldersOf(2);
    {
        BackgroundProcess fs2000(fakeFs2000.string(), {"600"});
        // Running once its command line shows its program.
        for (int wait = 0;
             wait < 100 && CommandLineOf(fs2000.Pid()).find("FS2000.EXE") == std::string::npos;
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));

        const std::vector<std::vector<std::string>> commands = {
            {"activate", "Jets"},
            {"transfer", "--from", "Jets", "--to", "FS Aircraft", jets[0]},
            {"trash", "Jets", jets[1]},
            {"restore-all", "--yes"},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command.front());
            const ProcessResult result = world.Run(command);
            EXPECT_EQ(result.ExitCode, 1) << result.Err;
            EXPECT_NE(result.Err.find("FS2000 is running ("), std::string::npos) << result.Err;
            EXPECT_NE(result.Err.find("Nothing was moved or deleted."), std::string::npos);
        }
        EXPECT_EQ(world.Catalog(), catalog);
        EXPECT_EQ(world.SubFolders("QOR02").size(), jets.size());
        EXPECT_FALSE(world.FolderThere("QORTRASH"));

        const ProcessResult listed = world.Run({"categories"});
        EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
    }
    const ProcessResult afterwards = world.Run({"activate", "Jets"});
    EXPECT_EQ(afterwards.ExitCode, 0) << afterwards.Err;
}

} // namespace
} // namespace korvane::test
