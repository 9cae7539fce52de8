// What a command that moves many aircraft asks of the file-system service, counted through the
// wrapper that every call passes: the target is listed a fixed number of times whatever the
// number of aircraft, and nothing inside it is looked up per aircraft. The folder listings the
// disk service itself makes are counted too, since a search for a namesake hides inside a move.
// A search of the target per aircraft (the cost that made moving thousands of aircraft take
// minutes) fails these counts.

#include "AircraftWorld.h"
#include "NativeFolder.h"
#include "RestoreAircraftFolder.h"
#include "Transfer.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace korvane::test {
namespace {

// Aircraft already in the target, so that a search of it per aircraft would show.
constexpr int kInTarget = 30;

struct CostCase {
    const char* Name;
    const char* From;   // where the k aircraft are
    const char* Target; // the folder that receives them
    // Lays out what else the command needs and scripts the user's part; the world has started.
    std::function<void(AircraftWorld&, int k)> Arrange;
    std::function<void(AppState&)> Act;
};

void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.Name;
}

std::string Title(int i) {
    return "Moved " + std::to_string(1000 + i);
}

std::vector<std::string> Titles(int k) {
    std::vector<std::string> titles;
    for (int i = 0; i < k; ++i)
        titles.push_back(Title(i));
    return titles;
}

const CostCase kCases[] = {
    {"Transfer", "AIRCRAFT", "QOR02",
     [](AircraftWorld& w, int k) {
         w.ShowCategory(1, "Jets");
         w.SelectAircraft(0, Titles(k));
     },
     [](AppState& s) { TrfBtnClick(s, 0); }},
    {"SendToTrash", "AIRCRAFT", "QORTRASH",
     [](AircraftWorld& w, int k) {
         w.SelectAircraft(0, Titles(k));
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 1); }},
    {"RestoreFromTrash", "QORTRASH", "QOR02",
     [](AircraftWorld& w, int) {
         w.ShowCategory(0, "Jets");
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 0); }},
    {"RestoreFsAircraftFolder", "QOR03", "AIRCRAFT", [](AircraftWorld&, int) {},
     [](AppState& s) { AFBtnClick(s, 0); }},
};

// The calls one run of a command made.
struct Cost {
    long Counted = 0;         // every call that can fail
    long Moves = 0;           // MoveFolder, or a move into an opened target
    long TargetListings = 0;  // listings of the target folder
    long LookupsInTarget = 0; // existence questions about a name inside the target
    long DiskListings = 0;    // folders the disk service listed, for any reason
};

class MoveCost : public ::testing::TestWithParam<CostCase> {
protected:
    static Cost Run(int k) {
        const CostCase& c = GetParam();
        AircraftWorld w;
        for (int i = 0; i < kInTarget; ++i)
            w.Add(c.Target, "there" + std::to_string(i), "Already There " + std::to_string(i));
        for (int i = 0; i < k; ++i)
            w.Add(c.From, "moved" + std::to_string(i), Title(i));
        w.Start();
        c.Arrange(w, k);
        w.Faulty.ResetCount();
        w.Log.Calls.clear();
        w.Ui.Messages.clear();

        const long listingsBefore = NativeFolder::ListingsMade();
        c.Act(w.State);
        const long diskListings = NativeFolder::ListingsMade() - listingsBefore;

        EXPECT_TRUE(w.Ui.Messages.size() <= 1u &&
                    w.Ui.AllPrompts().find("could not") == std::string::npos)
            << w.Ui.AllPrompts();
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(w.Places()["moved" + std::to_string(i)],
                      std::string(c.Target) + "/moved" + std::to_string(i));

        const std::string target = w.Fs.str() + c.Target;
        Cost cost;
        cost.Counted = w.Faulty.Calls();
        cost.DiskListings = diskListings;
        for (const LoggedCall& call : w.Log.Calls) {
            if (call.Operation == "MoveFolder")
                ++cost.Moves;
            const bool listing = call.Operation == "SubFolders" || call.Operation == "Files" ||
                                 call.Operation == "OpenIntake";
            if (listing && call.Path == target)
                ++cost.TargetListings;
            const bool lookup = call.Operation == "FolderExists" || call.Operation == "FileExists";
            if (lookup && call.Path.rfind(target + kSep, 0) == 0)
                ++cost.LookupsInTarget;
        }
        return cost;
    }
};

TEST_P(MoveCost, TheTargetIsListedOnceNotSearchedPerAircraft) {
    const Cost few = Run(2);
    const Cost many = Run(14);

    EXPECT_EQ(few.Moves, 2);
    EXPECT_EQ(many.Moves, 14);
    // Listed to take the aircraft in (and perhaps again to show it), however many come.
    EXPECT_EQ(many.TargetListings, few.TargetListings);
    EXPECT_LE(many.TargetListings, 3);
    EXPECT_EQ(many.LookupsInTarget, 0);
    EXPECT_EQ(many.DiskListings, few.DiskListings)
        << "the disk service listed " << few.DiskListings << " folders for 2 aircraft, "
        << many.DiskListings << " for 14";
    // Per aircraft: its move, and reading its title where a pane or a dialog shows it.
    EXPECT_LE(many.Counted - few.Counted, 3 * (14 - 2))
        << "counted calls: " << few.Counted << " for 2 aircraft, " << many.Counted << " for 14";
}

INSTANTIATE_TEST_SUITE_P(Commands, MoveCost, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CostCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace korvane::test
