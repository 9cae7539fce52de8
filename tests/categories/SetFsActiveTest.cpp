// Set as FS Active: the exchange of folders, what it checks before the first move, and the
// folders of FS2000 that stay in AIRCRAFT.

#include "SetFsActive.h"
#include "ActivationJournal.h"
#include "AircraftLists.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "CategoryWorld.h"
#include "NativeFolder.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

Placement Swapped() {
    Placement placement = CategoryWorld::StandardPlacement();
    placement["FS Aircraft"] = {"a1", "a2"};
    placement["Props"] = {"p1", "p2", "c182s"};
    return placement;
}

void SelectIn(CategoryWorld& world, int pane, int n) {
    ConnectListClicks(world.State);
    world.Select(1);
    world.State.Controls.CatLst[static_cast<std::size_t>(pane)].SetListIndex(world.LineOf(pane, n));
    world.Ui.Messages.clear();
}

// A second state over another file system shows what world's does: its FS2000 folder, both
// category lists, and category 2 selected on the left.
void ShowCategoriesAsWorldDoes(AppState& state, const CategoryWorld& world) {
    state.FsPath = world.State.FsPath;
    state.DefaultAircraft = world.State.DefaultAircraft;
    for (int pane = 0; pane < 2; ++pane)
        (void)LoadCategoryList(state, pane);
    state.Controls.CatLst[0].SetListIndex(world.LineOf(0, 2));
}

TEST(SetFsActive, ExchangesTheFoldersAndKeepsFs2000sOwnInAircraft) {
    CategoryWorld world;
    SelectIn(world, 0, 2);
    const int p = world.LineOf(0, 2);
    CatCmdClick(world.State, kSetFsActiveCategory);

    EXPECT_TRUE(world.Ui.Messages.empty()) << world.Ui.AllPrompts();
    EXPECT_EQ(CheckWorld(world, {Swapped()}), "");
    EXPECT_FALSE(fs::exists(world.Path("QOR02")));
    EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/Props.QOR")));
    EXPECT_TRUE(fs::exists(world.Path("QOR01/FS Aircraft.QOR")));
    EXPECT_FALSE(fs::exists(world.Path("AIRCRAFT/FS Aircraft.QOR")));
    EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/FSFSCONV/aircraft.cfg")));
    EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
    auto catalog = world.Catalog();
    EXPECT_EQ(catalog[0].Active, 0);
    EXPECT_EQ(catalog[1].Active, kTrue);

    // Both panes select position p, which now shows the new FS active category.
    for (int pane = 0; pane < 2; ++pane) {
        const auto& list = world.State.Controls.CatLst[static_cast<std::size_t>(pane)];
        EXPECT_EQ(list.ListIndex(), p);
        EXPECT_EQ(list.Text(p), "Props [FS ACTIVE]");
    }
    EXPECT_EQ(world.State.CatPane, 1);
    EXPECT_EQ(world.State.Controls.PrmLbl[1].Caption, "Props (FS active)\r\n3 aircraft");
    const auto& planes = world.State.Controls.PlanesLst[1];
    bool defaultListed = false;
    for (int line = 0; line < planes.ListCount(); ++line)
        defaultListed = defaultListed || planes.Text(line).find("(DEFAULT)") != std::string::npos;
    EXPECT_TRUE(defaultListed);
}

// Both panes show the new FS active category afterwards: it is listed and each of its aircraft
// files read once for the two, so that a category of ten thousand costs one listing, not two.
TEST(SetFsActive, TheCategoryItShowsIsReadOnceForBothPanes) {
    auto callsFor = [](int aircraft) {
        std::vector<std::string> props;
        for (int i = 0; i < aircraft; ++i)
            props.push_back("p" + std::to_string(i));
        CategoryWorld world(
            {{"FS Aircraft", true, false, {"c182s", "a1"}}, {"Props", false, false, props}});
        SelectIn(world, 0, 2);
        world.Arm(0);
        CatCmdClick(world.State, kSetFsActiveCategory);
        EXPECT_TRUE(world.Ui.Messages.empty()) << world.Ui.AllPrompts();
        std::vector<std::string> lines[2];
        for (int pane = 0; pane < 2; ++pane) {
            const auto& planes = world.State.Controls.PlanesLst[static_cast<std::size_t>(pane)];
            for (int line = 0; line < planes.ListCount(); ++line)
                lines[pane].push_back(planes.Text(line));
        }
        EXPECT_EQ(lines[0].size(), static_cast<std::size_t>(aircraft) + 1); // and the default
        EXPECT_EQ(lines[0], lines[1]);
        return world.Faulty.Calls();
    };
    const long few = callsFor(2);
    const long many = callsFor(12);
    EXPECT_EQ(many - few, 10) << few << " calls for 2 aircraft, " << many << " for 12";
}

// The incoming category may hold ten thousand aircraft. The checks list it once, and the moves
// of the default aircraft and FSFSCONV into it look their names up in that listing instead of
// each searching the folder again for a namesake in another letter case.
TEST(SetFsActive, TheMovesIntoTheIncomingFolderUseTheChecksListing) {
    // The folder listings the disk service makes while the five moves are made, with or without
    // the checks' listing of the incoming folder.
    auto listingsOfMoves = [](bool withTheChecksListing) {
        CategoryWorld world;
        SelectIn(world, 0, 2);
        PlannedActivation planned = PlanFsActivation(world.State, 2);
        EXPECT_TRUE(planned.Plan) << planned.Problem;
        EXPECT_TRUE(planned.Incoming);
        if (!planned.Plan || !planned.Incoming)
            return -1L;
        EXPECT_EQ(planned.Plan->Moves.size(), 5u); // the default aircraft and FSFSCONV go first
        const long before = NativeFolder::ListingsMade();
        std::size_t done = 0;
        EXPECT_TRUE(MakeMoves(world.State.Fso, *planned.Plan, done,
                              withTheChecksListing ? planned.Incoming.get() : nullptr));
        const long listings = NativeFolder::ListingsMade() - before;
        EXPECT_EQ(done, 5u);
        EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/c182s/aircraft.cfg")));
        EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/FSFSCONV/aircraft.cfg")));
        EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/Props.QOR")));
        EXPECT_TRUE(fs::exists(world.Path("QOR01/FS Aircraft.QOR")));
        return listings;
    };
    // Each plain move looks for a namesake in its target folder: the two into the incoming
    // folder no longer do.
    EXPECT_EQ(listingsOfMoves(true), listingsOfMoves(false) - 2);
}

// A folder of the same name that appears in the incoming folder after the checks is still
// refused: the rename itself never replaces. The words are the plain move's, and nothing moves.
TEST(SetFsActive, AFolderThatAppearsAfterTheChecksIsStillRefused) {
    CategoryWorld world;
    SelectIn(world, 0, 2);
    PlannedActivation planned = PlanFsActivation(world.State, 2);
    ASSERT_TRUE(planned.Plan) << planned.Problem;
    fs::create_directory(world.Path("QOR02/c182s"));
    std::size_t done = 0;
    const FsStatus moved = MakeMoves(world.State.Fso, *planned.Plan, done, planned.Incoming.get());
    ASSERT_FALSE(moved);
    EXPECT_EQ(done, 0u);
    EXPECT_TRUE(fs::exists(world.Path("AIRCRAFT/c182s/aircraft.cfg")));
    // The move the plan names, made the plain way.
    const FolderMove& first = planned.Plan->Moves.front();
    const FsStatus plain = world.State.Fso.MoveFolder(planned.Plan->FsPath + first.Source,
                                                      planned.Plan->FsPath + first.Destination);
    ASSERT_FALSE(plain);
    EXPECT_EQ(moved.error().Describe(), plain.error().Describe());
}

TEST(SetFsActive, TheAlreadyActiveCategoryIsASilentNoOp) {
    CategoryWorld world;
    SelectIn(world, 1, 1);
    world.State.Controls.CatLst[0].SetListIndex(world.LineOf(0, 1));
    const auto before = world.Snapshot();
    CatCmdClick(world.State, kSetFsActiveCategory);
    EXPECT_EQ(world.Snapshot(), before);
    EXPECT_TRUE(world.Ui.Messages.empty());
    EXPECT_EQ(world.State.CatPane, 0);
}

TEST(SetFsActive, TheOutgoingCategoryIsTheFirstActiveRecordInUse) {
    CategoryWorld world({{"A", false, false, {"x1"}},
                         {"B", false, true, {}},
                         {"C", false, true, {}},
                         {"D", false, false, {"d1"}},
                         {"E", true, false, {"e1", "c182s"}}});
    SelectIn(world, 0, 4);
    CatCmdClick(world.State, kSetFsActiveCategory);
    EXPECT_EQ(CheckWorld(world, {{{"A", {"x1"}}, {"D", {"d1", "c182s"}}, {"E", {"e1"}}}}), "");
    EXPECT_TRUE(fs::exists(world.Path("QOR05/E.QOR")));
    auto catalog = world.Catalog();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(catalog[static_cast<std::size_t>(n - 1)].Active != 0, n == 4) << n;
}

TEST(SetFsActive, WithoutAKnownDefaultAircraftEveryFolderTravelsWithItsCategory) {
    const std::function<void(CategoryWorld&)> unknown[] = {
        // Not found at start-up.
        [](CategoryWorld& world) { world.State.DefaultAircraft = AircraftEntry{}; },
        // Found, but its folder is gone since.
        [](CategoryWorld& world) {
            world.State.DefaultAircraft.FullPath =
                world.State.FsPath + "AIRCRAFT" + kSep + "gone" + kSep;
        },
    };
    for (const auto& forget : unknown) {
        CategoryWorld world;
        SelectIn(world, 0, 2);
        forget(world);
        CatCmdClick(world.State, kSetFsActiveCategory);
        Placement placement = CategoryWorld::StandardPlacement();
        placement["FS Aircraft"] = {"a1", "a2", "c182s"};
        EXPECT_TRUE(fs::exists(world.Path("QOR01/c182s/aircraft.cfg")));
        EXPECT_EQ(CheckWorld(world, {placement}), "");
        EXPECT_NE(world.Catalog()[1].Active, 0);
    }
}

TEST(SetFsActive, WithoutFsfsconvTheOtherMovesGoOn) {
    CategoryWorld world;
    fs::remove_all(world.Path("AIRCRAFT/FSFSCONV"));
    world.Converter = false;
    SelectIn(world, 0, 3);
    CatCmdClick(world.State, kSetFsActiveCategory);
    Placement placement = CategoryWorld::StandardPlacement();
    placement["FS Aircraft"] = {"a1", "a2"};
    placement["Jets"] = {"j1", "c182s"};
    EXPECT_EQ(CheckWorld(world, {placement}), "");
    EXPECT_TRUE(world.Ui.Messages.empty()) << world.Ui.AllPrompts();
}

// The last move fails, and so does putting the folder before it back: the user is told where
// the folders are, the journal stays, and the next start puts everything back.
TEST(SetFsActive, WhenUndoingFailsTooTheNextStartSetsItInOrder) {
    CategoryWorld world;
    SelectIn(world, 0, 2);
    // Through FileSystem&, or the copy constructor would wrap the disk instead.
    FaultyFileSystem outer(static_cast<FileSystem&>(world.Faulty));
    AppState state(outer, world.Ui, world.Settings, world.Data.str());
    ShowCategoriesAsWorldDoes(state, world);
    // The incoming category's listing, the journal, four moves, then the fifth fails (outer call
    // 7); the first undo (outer call 8) is the seventh call to reach the inner service.
    world.Arm(7);
    outer.ResetCount();
    outer.FailAt(7);
    CatCmdClick(state, kSetFsActiveCategory);

    ASSERT_TRUE(outer.Failed() && world.Faulty.Failed());
    const std::string told = world.Ui.AllPrompts();
    EXPECT_NE(told.find("could not put everything back"), std::string::npos) << told;
    EXPECT_NE(told.find("tmp1 (the AIRCRAFT folder of \"FS Aircraft\", parked): present"),
              std::string::npos)
        << told;
    EXPECT_TRUE(fs::exists(ActivationJournalPath(world.State)));

    world.Arm(0);
    EXPECT_TRUE(RecoverActivationJournal(world.State));
    EXPECT_EQ(CheckWorld(world, {CategoryWorld::StandardPlacement()}), "");
    EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
}

// A catalog write that fails, before it lands or after (the record was written, then the flush
// failed): both records go back as they were, and the message says what the catalog read back
// shows. The incoming category's listing for the checks (call 1), the journal (call 2), five
// moves, the old record (call 8), the new one (call 9).
TEST(SetFsActive, AFailedCatalogWriteLeavesExactlyTheOldCategoryActiveAndSaysSo) {
    for (const FaultTiming timing : {FaultTiming::BeforeEffect, FaultTiming::AfterEffect}) {
        for (const long k : {8L, 9L}) {
            SCOPED_TRACE("call " + std::to_string(k) +
                         (timing == FaultTiming::AfterEffect ? " took effect" : " did nothing"));
            CategoryWorld world;
            SelectIn(world, 0, 2);
            world.Arm(k, timing);
            CatCmdClick(world.State, kSetFsActiveCategory);

            ASSERT_TRUE(world.Faulty.Failed());
            EXPECT_EQ(CheckWorld(world, {CategoryWorld::StandardPlacement()}), "");
            const auto catalog = world.Catalog();
            EXPECT_NE(catalog[0].Active, 0);
            EXPECT_EQ(catalog[1].Active, 0);
            const std::string told = world.Ui.AllPrompts();
            EXPECT_NE(told.find("write to the file"), std::string::npos) << told;
            EXPECT_NE(told.find("the catalog, read back, shows \"FS Aircraft\" FS active as "
                                "before"),
                      std::string::npos)
                << told;
            EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
        }
    }
}

// The new record landed and reported failure, and writing it back fails too: the catalog marks
// two categories FS active, and the message says exactly that rather than "put back"; the
// journal stays and the next start leaves one.
TEST(SetFsActive, WhenTheCatalogCannotBeWrittenBackTheMessageSaysWhatItShows) {
    CategoryWorld world;
    SelectIn(world, 0, 2);
    FaultyFileSystem outer(static_cast<FileSystem&>(world.Faulty));
    AppState state(outer, world.Ui, world.Settings, world.Data.str());
    ShowCategoriesAsWorldDoes(state, world);
    // Call 9 writes the new record and fails; call 10 writes the old one back, call 11 the new.
    world.Arm(9, FaultTiming::AfterEffect);
    outer.ResetCount();
    outer.FailAt(11);
    CatCmdClick(state, kSetFsActiveCategory);

    ASSERT_TRUE(outer.Failed() && world.Faulty.Failed());
    const auto catalog = world.Catalog();
    ASSERT_NE(catalog[0].Active, 0);
    ASSERT_NE(catalog[1].Active, 0);
    const std::string told = world.Ui.AllPrompts();
    EXPECT_NE(told.find("could not put everything back"), std::string::npos) << told;
    EXPECT_NE(told.find("marks \"FS Aircraft\" and \"Props\" FS active"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("was put back"), std::string::npos) << told;
    EXPECT_TRUE(fs::exists(ActivationJournalPath(world.State)));

    world.Arm(0);
    EXPECT_TRUE(RecoverActivationJournal(world.State));
    EXPECT_EQ(CheckWorld(world, {CategoryWorld::StandardPlacement()}), "");
    EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
}

struct Obstacle {
    const char* Name;
    std::function<void(CategoryWorld&)> Lay;
    std::string Told; // a piece of the message
};

TEST(SetFsActive, WhatTheMovesNeedIsCheckedFirstAndNothingMovesWhenItIsMissing) {
    const Obstacle obstacles[] = {
        {"Tmp1Left", [](CategoryWorld& w) { w.Fs.MakeDir("tmp1"); }, "tmp1"},
        {"OutgoingFolderTaken", [](CategoryWorld& w) { w.Fs.MakeDir("QOR01"); }, "QOR01"},
        {"IncomingFolderMissing", [](CategoryWorld& w) { fs::remove_all(w.Path("QOR02")); },
         "QOR02"},
        {"DefaultNamesake", [](CategoryWorld& w) { w.Fs.MakeDir("QOR02/c182s"); }, "c182s"},
        {"FsfsconvNamesake", [](CategoryWorld& w) { w.Fs.MakeDir("QOR02/FSFSCONV"); }, "FSFSCONV"},
        {"JournalLeft", [](CategoryWorld& w) { w.Data.WriteFile("QOR.JNL", "x"); }, "not finished"},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.Name);
        CategoryWorld world;
        obstacle.Lay(world);
        SelectIn(world, 0, 2);
        const auto before = world.Snapshot();
        CatCmdClick(world.State, kSetFsActiveCategory);
        EXPECT_EQ(world.Snapshot(), before);
        ASSERT_EQ(world.Ui.Messages.size(), 1u);
        EXPECT_EQ(world.Ui.Messages[0].Icon, kIconWarning);
        EXPECT_NE(world.Ui.Messages[0].Prompt.find(obstacle.Told), std::string::npos)
            << world.Ui.Messages[0].Prompt;
        EXPECT_NE(world.Ui.Messages[0].Prompt.find("Nothing was moved."), std::string::npos);
        EXPECT_EQ(world.State.CatPane, 0) << "no refresh";
    }
}

// The exchange parks AIRCRAFT under tmp1 and gives the outgoing category the name QOR01: a file
// or a folder of either name, spelled in any letter case, refuses before anything moves, and
// the message names it as it is on disk.
TEST(SetFsActive, AnEntryTakingANameTheMovesNeedRefusesAndIsNamed) {
    const struct {
        const char* Name;
        bool IsFile;
        const char* What;
    } entries[] = {
        {"tmp1", true, "file"},  {"TMP1", true, "file"},  {"Tmp1", false, "folder"},
        {"QOR01", true, "file"}, {"qor01", true, "file"}, {"Qor01", false, "folder"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.Name);
        CategoryWorld world;
        if (entry.IsFile)
            world.Fs.WriteFile(entry.Name, "in the way");
        else
            world.Fs.MakeDir(entry.Name);
        SelectIn(world, 0, 2);
        const auto before = world.Snapshot();
        CatCmdClick(world.State, kSetFsActiveCategory);
        EXPECT_EQ(world.Snapshot(), before);
        EXPECT_FALSE(fs::exists(ActivationJournalPath(world.State)));
        ASSERT_EQ(world.Ui.Messages.size(), 1u) << world.Ui.AllPrompts();
        const std::string& told = world.Ui.Messages[0].Prompt;
        EXPECT_EQ(world.Ui.Messages[0].Icon, kIconWarning);
        EXPECT_NE(told.find(std::string("already holds the ") + entry.What + kCrLf +
                            world.Path(entry.Name) + kCrLf),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("Nothing was moved."), std::string::npos) << told;
        EXPECT_EQ(told.find("AIRCRAFT"), std::string::npos) << told;
        EXPECT_EQ(world.State.CatPane, 0) << "no refresh";
        EXPECT_EQ(world.Catalog()[0].Active, kTrue);
    }
}

} // namespace
} // namespace korvane::test
