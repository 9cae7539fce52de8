// An activation killed after each of its file-system calls in turn, in a child process; the next
// start (the recovery) always leaves AIRCRAFT in place, every aircraft where the catalog says and
// exactly one category FS active.

#include "ActivationJournal.h"
#include "AircraftLists.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "CategoryWorld.h"
#include "ChildEnding.h"
#include "KillSwitchFileSystem.h"
#include "StartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

Placement Before() {
    return CategoryWorld::StandardPlacement();
}

Placement After() {
    Placement placement = CategoryWorld::StandardPlacement();
    placement["FS Aircraft"] = {"a1", "a2"};
    placement["Props"] = {"p1", "p2", "c182s"};
    return placement;
}

// Makes category 2 FS active over world's folders through killer, the k-th call of the
// activation failing (0: none) and the process killed right after its j-th call (0: never).
void Activate(CategoryWorld& world, KillSwitchFileSystem& killer, long failAt, long killAfter) {
    FaultyFileSystem faulty(killer);
    AppState state(faulty, world.Ui, world.Settings, world.Data.str());
    state.FsPath = world.State.FsPath;
    state.DefaultAircraft = world.State.DefaultAircraft;
    for (int pane = 0; pane < 2; ++pane)
        (void)LoadCategoryList(state, pane);
    state.Controls.CatLst[0].SetListIndex(world.LineOf(0, 2));
    faulty.FailAt(failAt);
    killer.KillAfter(killAfter);
    CatCmdClick(state, kSetFsActiveCategory);
}

// The counted calls of a whole activation of category 2, by name, in order.
std::vector<std::string> ActivationCalls() {
    CategoryWorld probe;
    probe.Select(2);
    KillSwitchFileSystem log(*probe.Disk);
    Activate(probe, log, 0, 0);
    return log.Log;
}

// The number (from 1) of the call that makes the n-th move.
long CallOfMove(const std::vector<std::string>& calls, int n) {
    long call = 0;
    for (int moves = 0; moves < n; ++call)
        moves += calls.at(static_cast<std::size_t>(call)) == "MoveFolder" ? 1 : 0;
    return call;
}

// The same in a child process, so that the kill ends the child only.
Ending ActivateInChild(CategoryWorld& world, long failAt, long killAfter) {
    world.Select(2);
    const pid_t child = fork();
    if (child == 0) {
        KillSwitchFileSystem killer(*world.Disk);
        Activate(world, killer, failAt, killAfter);
        // _exit skips every destructor, so the parent's temporary folders stay.
        _exit(0);
    }
    return WaitForChild(child);
}

// The next start: recovery on a fresh state, then the checks.
void StartAgainAndCheck(CategoryWorld& world, const std::vector<Placement>& accepted) {
    world.Arm(0);
    EXPECT_TRUE(RecoverActivationJournal(world.State)) << world.Ui.AllPrompts();
    EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
    EXPECT_EQ(CheckWorld(world, accepted), "");
}

TEST(KillRecovery, EveryKillDuringAnActivationIsSetInOrderAtTheNextStart) {
    for (long j = 1;; ++j) {
        SCOPED_TRACE("killed after call " + std::to_string(j));
        CategoryWorld world;
        const Ending ending = ActivateInChild(world, 0, j);
        if (ending == Ending::Finished) {
            // Past its last call the activation runs to its end on its own.
            EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
            EXPECT_EQ(CheckWorld(world, {After()}), "");
            break;
        }
        const bool journalLeft = fs::exists(ActivationJournalPath(world.State));
        StartAgainAndCheck(world, {Before(), After()});
        // The user is told what was set in order, and only when there was something to do.
        EXPECT_EQ(world.Ui.Messages.size(), journalLeft ? 1u : 0u) << world.Ui.AllPrompts();
        ASSERT_LT(j, 100) << "the activation never ends";
    }
}

TEST(KillRecovery, AKillWhileAFailedActivationPutsFoldersBackIsSetInOrderToo) {
    // The number of the last move (tmp1 -> QOR01): a run that fails it undoes all the others.
    const std::vector<std::string> calls = ActivationCalls();
    const auto last = std::find(calls.rbegin(), calls.rend(), "MoveFolder");
    ASSERT_NE(last, calls.rend());
    const long lastMove = static_cast<long>(calls.rend() - last);

    for (long j = lastMove;; ++j) {
        SCOPED_TRACE("killed after call " + std::to_string(j));
        CategoryWorld world;
        const Ending ending = ActivateInChild(world, lastMove, j);
        StartAgainAndCheck(world, {Before()});
        if (ending == Ending::Finished)
            break;
        ASSERT_LT(j, 100);
    }
}

TEST(KillRecovery, KilledAfterEachMoveTheNextStartFinishesOrUndoesIt) {
    const std::vector<std::string> calls = ActivationCalls();
    int moves = 0;
    for (std::size_t call = 0; call < calls.size(); ++call) {
        if (calls[call] != "MoveFolder")
            continue;
        ++moves;
        SCOPED_TRACE("killed after move " + std::to_string(moves));
        CategoryWorld world;
        ASSERT_EQ(ActivateInChild(world, 0, static_cast<long>(call) + 1), Ending::Killed);
        EXPECT_TRUE(fs::exists(ActivationJournalPath(world.State)));
        // Not all moves made: put back. All made: finished.
        StartAgainAndCheck(world, {moves < 5 ? Before() : After()});
        EXPECT_NE(world.Ui.AllPrompts().find(moves < 5 ? "put back" : "now FS active"),
                  std::string::npos)
            << world.Ui.AllPrompts();
    }
    EXPECT_EQ(moves, 5);
}

TEST(KillRecovery, FoldersThatMatchNoStateOfTheExchangeAreLeftAloneAndShown) {
    CategoryWorld world;
    // Killed once AIRCRAFT was parked as tmp1: after the third move.
    const long call = CallOfMove(ActivationCalls(), 3);
    ASSERT_EQ(ActivateInChild(world, 0, call), Ending::Killed);
    ASSERT_TRUE(fs::exists(world.Path("tmp1")));
    // Someone made a new, empty AIRCRAFT since.
    fs::create_directory(world.Path("AIRCRAFT"));
    const auto before = world.Snapshot();

    world.Arm(0);
    EXPECT_FALSE(RecoverActivationJournal(world.State));
    EXPECT_EQ(world.Snapshot(), before);
    const std::string told = world.Ui.AllPrompts();
    EXPECT_NE(told.find("tmp1 (the AIRCRAFT folder of \"FS Aircraft\", parked): present"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("QOR02 (the folder of \"Props\"): present"), std::string::npos) << told;
    EXPECT_NE(told.find(ActivationJournalPath(world.State)), std::string::npos) << told;
}

// The whole start: killed while AIRCRAFT is parked as tmp1, so FS2000's folder has no AIRCRAFT;
// the next start must put it back before it looks for AIRCRAFT, not ask for another folder.
TEST(KillRecovery, StartUpPutsAircraftBackBeforeItChecksTheFolder) {
    // Killed once AIRCRAFT was parked as tmp1: after the third move.
    const long call = CallOfMove(ActivationCalls(), 3);

    CategoryWorld world;
    ASSERT_EQ(ActivateInChild(world, 0, call), Ending::Killed);
    ASSERT_FALSE(fs::exists(world.Path("AIRCRAFT")));

    world.Arm(0);
    world.Settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath", world.State.FsPath);
    world.State.RecoverInterruptedWork = RecoverActivationJournal;
    ConnectListClicks(world.State);
    EXPECT_EQ(StartUp(world.State), StartUpResult::Ready) << world.Ui.AllPrompts();
    EXPECT_EQ(world.Ui.FsPathDialogShown, 0);
    EXPECT_EQ(CheckWorld(world, {Before()}), "");
    EXPECT_EQ(world.State.Controls.PrmLbl[0].Caption, "FS Aircraft (FS active)\r\n3 aircraft");
}

} // namespace
} // namespace korvane::test
