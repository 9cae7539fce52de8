// The window and korvane-cli never work on one FS2000 folder at once: while the window runs,
// korvane-cli refuses with exit code 4 and changes nothing; while korvane-cli works, the window's
// start-up refuses and takes nothing, and korvane-cli ends its work as if alone.

#include "CliWorld.h"

#include "AppState.h"
#include "FileSystem.h"
#include "InstanceLock.h"
#include "ModalScript.h"
#include "QtSettingsStore.h"
#include "QtUserInterface.h"
#include "StartUp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// The settings file the window is started with: the FS2000 folder of the world.
std::string WriteSettings(const CliWorld& world) {
    const fs::path ini = world.Root.path() / "settings.ini";
    std::ofstream(ini) << "[Settings]\nFsPath=" << world.Fs << "/\n";
    return ini.string();
}

TEST(CliWindowLock, WhileTheWindowRunsTheCommandLineRefusesWithExitFour) {
    CliWorld world;
    if (FlocksHeldBy(0) < 0)
        GTEST_SKIP() << "/proc/locks is not there";
    const std::string catalog = world.Catalog();
    const auto aircraft = world.SubFolders("AIRCRAFT");
    BackgroundProcess window(KORVANE_WINDOW_PROGRAM,
                             {"--settings", WriteSettings(world), "--data-dir", world.Data},
                             {{"QT_QPA_PLATFORM", "offscreen"}, {"HOME", world.Home}});

    // The window takes the locks of both folders during its start-up (seen, not taken, in
    // /proc/locks).
    const int pid = window.Pid();
    for (int wait = 0; wait < 600 && window.Running() && FlocksHeldBy(pid) < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_GE(FlocksHeldBy(pid), 2);
    const ProcessResult refused = world.Run({"activate", "Jets"});
    ASSERT_TRUE(window.Running()) << "the window ended during its start-up";
    EXPECT_EQ(refused.ExitCode, 4) << refused.Err;
    EXPECT_NE(refused.Err.find("Another Korvane is already working on"), std::string::npos)
        << refused.Err;
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_EQ(world.SubFolders("AIRCRAFT"), aircraft);
    EXPECT_TRUE(world.FolderThere("QOR02"));

    const JsonValue document = JsonValue::Parse(world.Run({"--json", "categories"}).Out);
    EXPECT_EQ(document["exit_code"].Number(), 4);
    EXPECT_EQ(document["result"].String(), "locked");

    window.Stop();
    const ProcessResult alone = world.Run({"activate", "Jets"});
    EXPECT_EQ(alone.ExitCode, 0) << alone.Err;
}

TEST(CliWindowLock, WhileTheCommandLineWorksTheWindowsStartUpRefuses) {
    CliWorld world;
    if (FlocksHeldBy(0) < 0)
        GTEST_SKIP() << "/proc/locks is not there";

    // korvane-cli, paused in the middle of its work: while it holds the locks of both folders.
    std::unique_ptr<RunningProcess> cli;
    for (int attempt = 0; attempt < 100 && !cli; ++attempt) {
        auto run = std::make_unique<RunningProcess>(
            CliProgram(),
            std::vector<std::string>{"--fs", world.Fs, "--data-dir", world.Data, "activate",
                                     "Jets"},
            EnvironmentChanges{{"HOME", world.Home}});
        while (run->Pause()) {
            if (FlocksHeldBy(run->Pid()) >= 2) {
                cli = std::move(run);
                break;
            }
            run->Resume();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Done before it could be caught: put things back and try again.
        if (!cli && run->Wait().ExitCode == 0) {
            ASSERT_EQ(world.Run({"activate", "FS Aircraft"}).ExitCode, 0);
        }
    }
    ASSERT_TRUE(cli) << "korvane-cli was never caught holding its locks";

    // The window's start-up, on the window's own user interface and settings store.
    auto disk = CreateDiskFileSystem();
    ui::QtUserInterface ui;
    ui::QtSettingsStore settings(QString::fromStdString(WriteSettings(world)));
    InstanceLock lock;
    AppState state(*disk, ui, settings, world.Data + "/");
    state.Lock = &lock;
    QString told;
    ModalScript script({[&](QWidget* dialog) {
        if (auto* prompt = dialog->findChild<QLabel*>(QStringLiteral("lblPrompt")))
            told = prompt->text();
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("DlgBtn_0")))
            ok->click();
    }});
    EXPECT_EQ(StartUp(state), StartUpResult::Busy);
    EXPECT_TRUE(told.contains(QStringLiteral("Another Korvane is already working on")))
        << told.toStdString();
    EXPECT_TRUE(lock.Folders().empty());

    // korvane-cli finishes as if it had been alone.
    const ProcessResult result = cli->Wait();
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "\"Jets\" is FS active.\n");
    EXPECT_TRUE(world.FolderThere("QOR01"));
    EXPECT_FALSE(world.FolderThere("QOR02"));
}

} // namespace
} // namespace korvane::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
