// Every file-system call of a command, failed in turn: no aircraft folder is ever lost, doubled,
// merged or damaged, and every failure that keeps an aircraft from moving is told.

#include "AircraftMove.h"
#include "AircraftWorld.h"
#include "Transfer.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

using namespace korvane;
using namespace korvane::test;

namespace {

constexpr const char* kInjected = "injected failure";

struct Aircraft {
    const char* Id; // also its folder's name
    const char* Title;
    const char* Before; // its folder before the command
    const char* After;  // after a command that nothing went wrong for
};

struct FaultCase {
    const char* Name;
    std::vector<Aircraft> Fleet;
    // Selects and scripts what the user does; the world has started.
    std::function<void(AircraftWorld&)> Arrange;
    std::function<void(AppState&)> Act;
    int RefusalsInACleanRun = 0;
};

// Names the case in the test's output.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.Name;
}

const FaultCase kCases[] = {
    {"Transfer",
     {{"b737", "Boeing 737-400", "AIRCRAFT", "QOR02"},
      {"lear", "Learjet 45", "AIRCRAFT", "QOR02"},
      {"dc3", "Douglas DC-3", "AIRCRAFT", "QOR02"},
      {"mooney", "Mooney Bravo", "QOR02", "QOR02"}},
     [](AircraftWorld& w) {
         w.ShowCategory(1, "Jets");
         w.SelectAircraft(0, w.Lines(0)); // the default aircraft too: refused in every run
     },
     [](AppState& s) { TrfBtnClick(s, 0); },
     1},
    {"SendToTrash",
     {{"b737", "Boeing 737-400", "AIRCRAFT", "QORTRASH"},
      {"lear", "Learjet 45", "AIRCRAFT", "QORTRASH"},
      {"dc3", "Douglas DC-3", "AIRCRAFT", "AIRCRAFT"}},
     [](AircraftWorld& w) {
         w.SelectAircraft(0, {"Boeing 737-400", "Learjet 45"});
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 1); },
     0},
    {"Restore",
     {{"b737", "Boeing 737-400", "QORTRASH", "QOR02"},
      {"lear", "Learjet 45", "QORTRASH", "QOR02"},
      {"dc3", "Douglas DC-3", "QORTRASH", "QOR02"}},
     [](AircraftWorld& w) {
         w.ShowCategory(0, "Jets");
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 0); },
     0},
};

using FaultRun = std::tuple<FaultCase, FaultTiming>;

class FaultInjection : public ::testing::TestWithParam<FaultRun> {
protected:
    // A fresh world, started and arranged; the calls are counted from here on.
    std::unique_ptr<AircraftWorld> Arranged() {
        const FaultCase& c = std::get<0>(GetParam());
        auto w = std::make_unique<AircraftWorld>();
        for (const Aircraft& a : c.Fleet)
            w->Add(a.Before, a.Id, a.Title);
        w->Start();
        c.Arrange(*w);
        w->Faulty.ResetCount();
        w->Log.Calls.clear();
        w->Ui.Messages.clear();
        return w;
    }
};

TEST_P(FaultInjection, NoFailureLosesAnAircraftAndEachOneIsTold) {
    const auto& [c, timing] = GetParam();
    const bool tookEffect = timing == FaultTiming::AfterEffect;

    long calls = 0;
    {
        auto w = Arranged();
        c.Act(w->State);
        calls = w->Faulty.Calls();
        auto places = w->Places();
        for (const Aircraft& a : c.Fleet)
            EXPECT_EQ(places[a.Id], std::string(a.After) + "/" + a.Id) << "clean run";
        EXPECT_EQ(static_cast<int>(w->Ui.Messages.size()), c.RefusalsInACleanRun)
            << w->Ui.AllPrompts();
    }
    ASSERT_GT(calls, 0);

    std::map<std::string, int> failedOperations;
    for (long k = 1; k <= calls; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k) + " of " + std::to_string(calls));
        auto w = Arranged();
        w->Faulty.FailAt(k, timing);
        c.Act(w->State);
        ASSERT_TRUE(w->Faulty.Failed());
        const LoggedCall* failed = w->Log.FirstFailure(kInjected);
        ASSERT_NE(failed, nullptr);
        ++failedOperations[failed->Operation];
        SCOPED_TRACE(failed->Operation + " " + failed->Path);
        const std::string prompts = w->Ui.AllPrompts();

        // Where each aircraft must be: moved as in a clean run, unless the failure kept it (or
        // all of them) where it was. A folder that was made or moved before the error came back
        // is where the disk shows it, and the command goes on from there. The target is listed
        // once, before the first move: when that fails nothing moves.
        const bool nothingMoves =
            (failed->Operation == "CreateFolder" && !tookEffect) ||
            failed->Operation == "OpenIntake" ||
            (failed->Operation == "SubFolders" && failed->Path == TrashFolder(w->State));
        auto places = w->Places();
        for (const Aircraft& a : c.Fleet) {
            const bool stays = nothingMoves || (failed->Operation == "MoveFolder" && !tookEffect &&
                                                FolderName(failed->Path) == a.Id);
            EXPECT_EQ(places[a.Id], std::string(stays ? a.Before : a.After) + "/" + a.Id)
                << a.Title;
            if (stays && std::string(a.Before) != a.After && !nothingMoves) {
                EXPECT_NE(prompts.find(std::string(a.Title) + " (folder \"" + a.Id + "\")"),
                          std::string::npos)
                    << "the message names the aircraft that stayed:\n"
                    << prompts;
            }
        }

        // Moving, making the trash and listing a folder are told; a title that cannot be read
        // is listed as an empty title, which is how the title reader reports it.
        const bool told = failed->Operation == "SubFolders" || failed->Operation == "OpenIntake" ||
                          (!tookEffect && (failed->Operation == "MoveFolder" ||
                                           failed->Operation == "CreateFolder"));
        EXPECT_EQ(prompts.find(kInjected) != std::string::npos, told) << prompts;
    }
    // The scenario reaches the calls that matter.
    EXPECT_GT(failedOperations["SubFolders"], 0);
    EXPECT_GT(failedOperations["MoveFolder"], 0);
    EXPECT_GT(failedOperations["OpenIntake"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FaultInjection,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(FaultTiming::BeforeEffect, FaultTiming::AfterEffect)),
    [](const ::testing::TestParamInfo<FaultRun>& info) {
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) == FaultTiming::AfterEffect ? "_TookEffect" : "_NoEffect");
    });

} // namespace
