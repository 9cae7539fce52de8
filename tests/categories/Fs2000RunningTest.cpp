// While FS2000 runs, every command that moves or deletes folders says so and changes nothing on
// disk; the same command moves its folders once FS2000 has ended.

#include "ActivationJournal.h"
#include "ActivationPlan.h"
#include "AircraftWorld.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "EmptyTrash.h"
#include "RestoreAircraftFolder.h"
#include "Transfer.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// The text the running check hands back; the first test looks for it inside "FS2000 is running
// (...)", so the two must match byte for byte.
constexpr const char* kRunning = "process 4242: C:\\FS2000\\FS2000.EXE";

// Every file and folder of the FS2000 and data folders, with the files' bytes.
std::map<std::string, std::string> Snapshot(const AircraftWorld& w) {
    std::map<std::string, std::string> all;
    // Keys get an "fs/" or "data/" prefix, so that equal relative paths under the two roots stay
    // apart in one map.
    for (const auto& [root, prefix] :
         {std::pair{w.Fs.path(), "fs/"}, std::pair{w.Data.path(), "data/"}})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // A folder is stored as a marker instead of bytes, so adding or removing even an empty
            // folder changes the snapshot.
            std::string bytes = "<folder>";
            if (!entry.is_directory()) {
                std::ifstream in(entry.path(), std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            // generic_string uses forward slashes, so a key is spelt the same on every platform.
            all[prefix + fs::relative(entry.path(), root).generic_string()] = bytes;
        }
    return all;
}

// One command under test. Arrange sets up panes and selections on a world that has already
// started, and Act presses the command's button on its state.
struct GuardCase {
    const char* Name;
    std::function<void(AircraftWorld&)> Arrange; // the world has started
    std::function<void(AppState&)> Act;
};

// gtest calls this to show a case by its name in failure messages.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.Name;
}

const GuardCase kCases[] = {
    {"Transfer",
     [](AircraftWorld& w) {
         w.ShowCategory(1, "Jets");
         w.SelectAircraft(0, {"Boeing 737-400"});
     },
     [](AppState& s) { TrfBtnClick(s, 0); }},
    {"SendToTrash",
     [](AircraftWorld& w) {
         w.SelectAircraft(0, {"Boeing 737-400"});
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 1); }},
    {"RestoreFromTrash",
     [](AircraftWorld& w) {
         w.ShowCategory(1, "Jets");
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 0); }},
    {"DeleteCategory", [](AircraftWorld& w) { w.ShowCategory(1, "Props"); },
     [](AppState& s) { CatCmdClick(s, kDeleteCategory); }},
    {"SetFsActive", [](AircraftWorld& w) { w.ShowCategory(1, "Jets"); },
     [](AppState& s) { CatCmdClick(s, kSetFsActiveCategory); }},
    {"RestoreAircraftFolder", [](AircraftWorld&) {}, [](AppState& s) { AFBtnClick(s, 0); }},
    {"RestoreAndDeleteCategories", [](AircraftWorld&) {}, [](AppState& s) { AFBtnClick(s, 1); }},
    {"EmptyTrash", [](AircraftWorld&) {}, [](AppState& s) { EmptyCmdClick(s); }},
};

class WhileFs2000Runs : public ::testing::TestWithParam<GuardCase> {
protected:
    // A started world with aircraft in AIRCRAFT, in Jets and in the trash; Props is empty.
    std::unique_ptr<AircraftWorld> Arranged(bool running) {
        auto w = std::make_unique<AircraftWorld>();
        w->Add("AIRCRAFT", "b737", "Boeing 737-400");
        w->Add("QOR02", "lear", "Learjet 45");
        w->Add("QORTRASH", "dc3", "Douglas DC-3");
        w->Start();
        GetParam().Arrange(*w);
        // The hook is set only after Start and Arrange, so asked records only the calls the
        // command itself makes. The running flag chooses between answering with kRunning and
        // answering with no process.
        w->State.Fs2000Running = [this, running](const std::string& fsPath) {
            asked.push_back(fsPath);
            return running ? std::optional<std::string>(kRunning) : std::nullopt;
        };
        // Clearing the messages drops start-up's prompts, so AllPrompts then holds only what the
        // command told.
        w->Ui.Messages.clear();
        return w;
    }
    // The paths the running check was asked about, in order. The first test expects exactly FsPath
    // here, and the second expects one entry.
    std::vector<std::string> asked;
};

TEST_P(WhileFs2000Runs, NothingMovesOrGoesAndTheUserIsToldWhy) {
    auto w = Arranged(true);
    const auto before = Snapshot(*w);
    GetParam().Act(w->State);

    // The whole snapshot must match, so even a folder that was created and then removed again
    // would count as no change.
    EXPECT_EQ(Snapshot(*w), before);
    EXPECT_EQ(asked, std::vector<std::string>{w->State.FsPath});
    const std::string told = w->Ui.AllPrompts();
    EXPECT_NE(told.find(std::string("FS2000 is running (") + kRunning + ")"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Nothing was moved or deleted."), std::string::npos) << told;
}

TEST_P(WhileFs2000Runs, OnceFs2000HasEndedTheSameCommandChangesTheDisk) {
    auto w = Arranged(false);
    const auto before = Snapshot(*w);
    GetParam().Act(w->State);

    // A changed disk here, with the same Arrange and Act as the first test, shows that the running
    // answer alone is what held the command back.
    EXPECT_NE(Snapshot(*w), before) << w->Ui.AllPrompts();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(w->Ui.AllPrompts().find("FS2000 is running"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Commands, WhileFs2000Runs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An activation cut short is put in order at the next start by moving AIRCRAFT: not while FS2000
// runs. The journal stays for a start once FS2000 has ended.
TEST(WhileFs2000RunsAtStartUp, AnActivationCutShortIsLeftForTheNextStart) {
    AircraftWorld w;
    w.Add("QOR02", "lear", "Learjet 45");
    w.Start();
    const ActivationPlan plan = MakeActivationPlan(w.State.FsPath, 1, 2, kDefaultFolder, true);
    ASSERT_TRUE(
        w.State.Fso.WriteFile(ActivationJournalPath(w.State), EncodeActivationJournal(plan)));
    // Killed after the first two moves.
    std::size_t done = 0;
    // The journal is written before any move, and then only the first two of the plan's moves are
    // made. This leaves the disk as an activation killed partway through would leave it.
    ActivationPlan firstTwo = plan;
    firstTwo.Moves.resize(2);
    ASSERT_TRUE(MakeMoves(w.State.Fso, firstTwo, done));
    const auto before = Snapshot(w);

    w.State.Fs2000Running = [](const std::string&) { return std::optional<std::string>(kRunning); };
    w.Ui.Messages.clear();
    // While FS2000 runs, recovery returns false and moves nothing. The journal stays on disk for
    // the next start.
    EXPECT_FALSE(RecoverActivationJournal(w.State));
    EXPECT_EQ(Snapshot(w), before);
    EXPECT_NE(w.Ui.AllPrompts().find("FS2000 is running now"), std::string::npos)
        << w.Ui.AllPrompts();

    // With the hook now reporting no process, the same recovery call goes on to finish the work.
    w.State.Fs2000Running = [](const std::string&) { return std::nullopt; };
    EXPECT_TRUE(RecoverActivationJournal(w.State)) << w.Ui.AllPrompts();
    // After recovery the journal is gone, the default aircraft is back under AIRCRAFT, and lear is
    // in QOR02.
    EXPECT_FALSE(w.Exists("QOR.JNL"));
    EXPECT_TRUE(w.Exists("AIRCRAFT/" + std::string(kDefaultFolder)));
    EXPECT_TRUE(w.Exists("QOR02/lear"));
}

} // namespace
} // namespace korvane::test
