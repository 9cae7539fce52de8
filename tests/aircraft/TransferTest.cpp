/*
 * Tests for the transfer command, run on an AircraftWorld: aircraft folders are laid out on disk,
 * the world is started so both panes list them, a category is shown and lines are selected, then
 * TrfBtnClick moves the selected folders into the other pane's category folder. Each test then
 * reads back where folders are (Places, Census), the messages shown and the pane captions. The
 * cases cover plain moves, how a category's folder is named, refusing the default aircraft (and
 * when that refusal appears), obstacles that keep single aircraft behind and are gathered into one
 * message, and paths longer than the stored path field.
 */
#include "Transfer.h"

#include "AircraftLists.h"
#include "AircraftWorld.h"
#include "Fs2000Fixture.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace korvane;
using namespace korvane::test;

namespace {

// The blank line between the paragraphs of a prompt.
const std::string kCrLf2 = "\r\n\r\n";

// The dotted line of the default aircraft.
std::string DefaultLine() {
    // Built through AircraftLine from the padded title, kTrue and an empty path, so its text
    // matches the list line exactly and can be used to select it.
    return AircraftLine(AircraftEntry{FixedWidth(kDefaultTitle, kTitleWidth), kTrue, ""});
}

// Both panes on the FS active category at start; the right pane is then turned to Jets.
class TransferTest : public ::testing::Test {
protected:
    // The tests expect Jets to live in folder QOR02, so a move from pane 0 lands there.
    void StartOnAircraftAndJets() {
        w.Start();
        w.ShowCategory(1, "Jets");
    }

    AircraftWorld w;
};

TEST_F(TransferTest, MovesTheSelectedAircraftIntoTheOtherPanesCategory) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Add("AIRCRAFT", "lear", "Learjet 45");
    w.Add("AIRCRAFT", "dc3", "Douglas DC-3");
    StartOnAircraftAndJets();
    w.SelectAircraft(0, {"Boeing 737-400", "Learjet 45"});

    // A click on pane 0 moves that pane's selection into the category shown in pane 1.
    TrfBtnClick(w.State, 0);

    auto places = w.Places();
    EXPECT_EQ(places["b737"], "QOR02/b737");
    EXPECT_EQ(places["lear"], "QOR02/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
    EXPECT_TRUE(w.Ui.Messages.empty()) << w.Ui.AllPrompts();
    // Both panes listed again from disk, with their new counts.
    EXPECT_EQ(w.Lines(1), (std::vector<std::string>{"Boeing 737-400", "Learjet 45"}));
    EXPECT_EQ(w.Lines(0).size(), 2u); // the default aircraft and the DC-3
    // A caption is the category name, a CRLF, then the count of aircraft listed.
    EXPECT_EQ(w.State.Controls.PrmLbl[1].Caption, "Jets\r\n2 aircraft");
    EXPECT_EQ(w.State.Controls.PrmLbl[0].Caption, "FS Aircraft (FS active)\r\n2 aircraft");
    EXPECT_EQ(w.State.CatPane, 1);
    // The source pane's selection is cleared once the aircraft have moved.
    EXPECT_EQ(w.State.Controls.PlanesLst[0].SelectedCount(), 0);
}

TEST_F(TransferTest, FromTheRightPaneIntoTheFsActiveCategoryLandsInAircraft) {
    w.Add("QOR02", "lear", "Learjet 45");
    StartOnAircraftAndJets();
    w.SelectAircraft(1, {"Learjet 45"});

    TrfBtnClick(w.State, 1);

    // The FS active category's folder is AIRCRAFT, not a QOR folder, so the Learjet lands there.
    EXPECT_EQ(w.Places()["lear"], "AIRCRAFT/lear");
    EXPECT_TRUE(w.Lines(1).empty());
    EXPECT_EQ(w.State.Controls.PrmLbl[1].Caption, "Jets\r\n0 aircraft");
}

// A catalog size and the folder that the last record of such a catalog must use.
struct NumberedTarget {
    int Number;
    const char* Folder;
};

// Names each case in the test output as "number -> folder".
void PrintTo(const NumberedTarget& t, std::ostream* os) {
    *os << t.Number << " -> " << t.Folder;
}

class TransferTargetFolder : public ::testing::TestWithParam<NumberedTarget> {};

// The category folder is "QOR" and the number with at least two digits.
TEST_P(TransferTargetFolder, IsNamedAfterTheCategoryNumber) {
    const NumberedTarget target = GetParam();
    // The catalog holds exactly Number records. Filler records fill the places in between, so the
    // target is the Number-th record and takes its folder name from that 1-based position.
    std::vector<CatalogRecord> catalog(static_cast<std::size_t>(target.Number),
                                       CatalogRecord{"free", false, true});
    // Record 0 is the active FS Aircraft category, so the Fokker starts out listed in AIRCRAFT in
    // pane 0.
    catalog[0] = {"FS Aircraft", true};
    catalog.back() = {"Target"};
    AircraftWorld w(catalog);
    w.Add("AIRCRAFT", "f", "Fokker F27");
    w.Start();
    w.ShowCategory(1, "Target");
    w.SelectAircraft(0, {"Fokker F27"});

    TrfBtnClick(w.State, 0);

    EXPECT_EQ(w.Places()["f"], std::string(target.Folder) + "/f");
    EXPECT_EQ(w.Lines(1), std::vector<std::string>{"Fokker F27"});
}

// The cases 7 -> QOR07 and 12 -> QOR12 show the padding to two digits. The case 100 -> QOR100
// shows that a longer number is not cut.
INSTANTIATE_TEST_SUITE_P(Numbers, TransferTargetFolder,
                         ::testing::Values(NumberedTarget{7, "QOR07"}, NumberedTarget{12, "QOR12"},
                                           NumberedTarget{100, "QOR100"}));

TEST_F(TransferTest, NothingSelectedMovesNothingSaysNothingAndListsBothPanesAgain) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    StartOnAircraftAndJets();
    // Added behind the program's back: only a new listing shows it.
    w.Add("QOR02", "late", "Latecoere 28");

    // The click runs with nothing selected, yet it must still list both panes again.
    TrfBtnClick(w.State, 0);

    EXPECT_EQ(w.Places()["b737"], "AIRCRAFT/b737");
    EXPECT_TRUE(w.Ui.Messages.empty());
    // The late folder shows up only because pane 1 was listed afresh.
    EXPECT_EQ(w.Lines(1), std::vector<std::string>{"Latecoere 28"});
    EXPECT_EQ(w.State.CatPane, 1);
}

// The exact refusal prompt for title t: three paragraphs separated by kCrLf2, with t both opening
// and closing it.
std::string TransferRefusal(const std::string& t) {
    return t + " is the default aircraft for Flight Simulator !" + kCrLf2 +
           "This aircraft must stay in the FS active category." + kCrLf2 + t +
           " won't be transferred...";
}

TEST_F(TransferTest, OnlyTheDefaultAircraftSelectedIsRefusedAndNothingMoves) {
    StartOnAircraftAndJets();
    w.SelectAircraft(0, {DefaultLine()});

    TrfBtnClick(w.State, 0);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Title, "Korvane - Carefull !");
    EXPECT_EQ(w.Ui.Messages[0].Prompt, TransferRefusal(kDefaultTitle));
    EXPECT_EQ(w.Ui.Messages[0].Icon, 3);
    EXPECT_EQ(w.Ui.Messages[0].Buttons, 0);
    // The default aircraft's folder is still in AIRCRAFT after the refusal.
    EXPECT_EQ(w.Places()[kDefaultFolder], std::string("AIRCRAFT/") + kDefaultFolder);
    EXPECT_EQ(w.State.CatPane, 1); // listed again all the same
}

// The refusal is told at the default aircraft's place in the list: the aircraft above it have
// moved by then, those below it move once the message is closed. The titles put the dotted
// default line in the middle whether the list sorts signs before letters or by character code.
TEST_F(TransferTest, TheDefaultAircraftIsRefusedAtItsPlaceInTheListOrder) {
    const std::map<std::string, std::string> folderOf{{"(Old) Piper Cub", "cub"},
                                                      {"Aero Commander", "aero"},
                                                      {"Zlin Z-526", "zlin"},
                                                      {"\xC3\x89"
                                                       "cureuil AS350",
                                                       "ecureuil"}};
    // Map order is not the list's order, so the order that counts is read back from pane 0 just
    // below.
    for (const auto& [title, folder] : folderOf)
        w.Add("AIRCRAFT", folder, title);
    StartOnAircraftAndJets();
    const std::vector<std::string> all = w.Lines(0);
    ASSERT_EQ(all.size(), 5u);
    w.SelectAircraft(0, all);
    // d is the index of the default line. The two asserts keep it between 1 and 3, so at least one
    // aircraft lies above it and at least one below.
    const int d = w.LineOf(w.State.Controls.PlanesLst[0], DefaultLine());
    ASSERT_GT(d, 0) << "the titles must put the default aircraft in the middle of the list";
    ASSERT_LT(d, 4) << "the titles must put the default aircraft in the middle of the list";
    std::map<std::string, bool> movedBeforeMessage;
    // Runs while the refusal is shown and records which aircraft already sit in QOR02 at that
    // moment.
    w.Ui.WhileShowing = [&](const ShownMessage&) {
        for (const auto& [title, folder] : folderOf)
            movedBeforeMessage[title] = w.Exists("QOR02/" + folder);
    };

    TrfBtnClick(w.State, 0);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Prompt, TransferRefusal(kDefaultTitle));
    auto places = w.Places();
    for (int i = 0; i < 5; ++i) {
        if (i == d)
            continue;
        const std::string& title = all[static_cast<std::size_t>(i)];
        EXPECT_EQ(movedBeforeMessage[title], i < d) << title << " at line " << i;
        EXPECT_EQ(places[folderOf.at(title)], "QOR02/" + folderOf.at(title));
    }
    EXPECT_EQ(places[kDefaultFolder], std::string("AIRCRAFT/") + kDefaultFolder);
}

// An aircraft with the default aircraft's title is refused in any category.
TEST_F(TransferTest, AnAircraftTitledLikeTheDefaultOneIsRefusedOutsideTheActiveCategory) {
    // A folder other than the default one that carries the default title, stored in Jets.
    w.Add("QOR02", "twin", kDefaultTitle);
    StartOnAircraftAndJets();
    // Pane 0 is switched to Props, so neither pane shows the FS active category when the Jets line
    // is sent there.
    w.ShowCategory(0, "Props");
    w.SelectAircraft(1, {w.Lines(1).at(0)});

    TrfBtnClick(w.State, 1);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Prompt, TransferRefusal(kDefaultTitle));
    EXPECT_EQ(w.Places()["twin"], "QOR02/twin");
}

TEST_F(TransferTest, ATitleThatFillsItsFieldIsShownWhole) {
    const std::string fifty = "Douglas DC-3 Dakota of the Royal Air Force in 1944";
    ASSERT_EQ(fifty.size(), 50u);
    // The flight file names this title, and the default folder's config is given the same title.
    // This makes the 50-character title the default aircraft, so the refusal must repeat it uncut.
    w.Fs.WriteFile("PILOTS/FLTSIM.FLT", "[Sim.0]\r\nAircraft=" + fifty + "\r\n");
    w.Fs.WriteFile(std::string("AIRCRAFT/") + kDefaultFolder + "/aircraft.cfg", AircraftCfg(fifty));
    StartOnAircraftAndJets();
    w.SelectAircraft(0, {w.Lines(0).at(0)});

    TrfBtnClick(w.State, 0);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Prompt, TransferRefusal(fifty));
}

TEST_F(TransferTest, WithoutACategoryInTheTargetPaneNothingMovesAndTheUserIsTold) {
    // The two records carry no active flag, so FS Aircraft uses folder QOR01 and pane 1 is left
    // without a category.
    AircraftWorld none({{"FS Aircraft"}, {"Jets"}}); // no FS active category: no selection
    none.Add("QOR01", "b737", "Boeing 737-400");
    none.Start();
    none.ShowCategory(0, "FS Aircraft");
    none.SelectAircraft(0, {"Boeing 737-400"});

    TrfBtnClick(none.State, 0);

    EXPECT_EQ(none.Places()["b737"], "QOR01/b737");
    ASSERT_EQ(none.Ui.Messages.size(), 1u);
    EXPECT_EQ(none.Ui.Messages[0].Title, "Korvane - Carefull !");
    EXPECT_NE(none.Ui.Messages[0].Prompt.find("No category is selected in the right pane."),
              std::string::npos)
        << none.Ui.Messages[0].Prompt;
    EXPECT_NE(none.Ui.Messages[0].Prompt.find("Nothing was moved."), std::string::npos);
}

// A namesake in the target (in any letter case) or a source that has gone keeps that aircraft
// where it is; the others still move, and one message names each one that stayed.
TEST_F(TransferTest, AnAircraftThatCannotMoveStaysAndIsNamedInOneMessage) {
    w.Add("AIRCRAFT", "c172", "Cessna 172 Skyhawk");
    // The fourth argument gives the census key for a folder named "C172", which differs from
    // "c172" only in letter case.
    w.Add("QOR02", "C172", "Cessna 172 on floats", "c172-floats");
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Add("AIRCRAFT", "gone", "Vanished Vampire");
    StartOnAircraftAndJets();
    w.SelectAircraft(0, {"Cessna 172 Skyhawk", "Boeing 737-400", "Vanished Vampire"});
    // The folder is removed after the panes were listed, so its line is still there and can be
    // selected.
    std::filesystem::remove_all(w.Fs.path() / "AIRCRAFT" / "gone");

    TrfBtnClick(w.State, 0);

    // Census gives every place where each aircraft is found. A single entry per aircraft shows
    // that none was copied, lost or merged.
    auto census = w.Census();
    EXPECT_EQ(census["c172"], std::vector<std::string>{"AIRCRAFT/c172"});
    EXPECT_EQ(census["c172-floats"], std::vector<std::string>{"QOR02/C172"});
    EXPECT_EQ(census["b737"], std::vector<std::string>{"QOR02/b737"});
    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    const ShownMessage& m = w.Ui.Messages[0];
    EXPECT_EQ(m.Title, "Korvane - Carefull !");
    EXPECT_EQ(m.Icon, 3);
    // One message covers both aircraft that stayed. It opens with their count and then gives one
    // line for each, with its title, folder and reason, while the Boeing moves regardless.
    EXPECT_EQ(m.Prompt,
              "2 aircraft were not transferred; they stay where they were:\r\n\r\n"
              "Cessna 172 Skyhawk (folder \"c172\"): the category \"Jets\" already holds a "
              "folder named \"C172\".\r\n"
              "Vanished Vampire (folder \"gone\"): its folder is no longer there (it was moved "
              "or deleted outside Korvane).");
    // The message comes after the panes show what is on disk.
    EXPECT_EQ(w.Lines(1), (std::vector<std::string>{"Boeing 737-400", "Cessna 172 on floats"}));
}

// An obstacle made after selecting the aircraft, together with the reason the message must give
// for it.
struct Obstacle {
    const char* Name;
    std::function<void(AircraftWorld&)> Make; // run once the panes are listed
    const char* Reason;
};

void PrintTo(const Obstacle& o, std::ostream* os) {
    *os << o.Name;
}

class TransferObstacle : public ::testing::TestWithParam<Obstacle> {};

TEST_P(TransferObstacle, KeepsTheAircraftAndSaysWhy) {
    AircraftWorld w;
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();
    w.ShowCategory(1, "Jets");
    w.SelectAircraft(0, {"Boeing 737-400"});
    GetParam().Make(w);

    TrfBtnClick(w.State, 0);

    EXPECT_EQ(w.Places()["b737"], "AIRCRAFT/b737");
    EXPECT_NE(w.Ui.AllPrompts().find("1 aircraft was not transferred; it stays where it "
                                     "was:\r\n\r\nBoeing 737-400 (folder \"b737\"): " +
                                     std::string(GetParam().Reason) + "."),
              std::string::npos)
        << w.Ui.AllPrompts();
}

// A plain file "B737" differs from the folder "b737" only in letter case, and it still blocks the
// move. Removing the whole QOR02 folder takes the target away altogether.
INSTANTIATE_TEST_SUITE_P(
    Targets, TransferObstacle,
    ::testing::Values(
        Obstacle{"FileOfThatName",
                 [](AircraftWorld& w) { w.Fs.WriteFile("QOR02/B737", "not a folder"); },
                 "the category \"Jets\" already holds a file named \"B737\""},
        Obstacle{"CategoryFolderRemoved",
                 [](AircraftWorld& w) { std::filesystem::remove_all(w.Fs.path() / "QOR02"); },
                 "the folder of the category \"Jets\" is missing"}),
    [](const ::testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.Name); });

// The 200-character Path field is cut for a long path; the move must still find the folder.
TEST_F(TransferTest, AnAircraftWhosePathIsLongerThanThePathFieldStillMoves) {
    // The folder name is sized from the temporary root's length, so the full path comes to about
    // 220 characters on any machine.
    const std::string name(220 - w.Fs.str().size() - 9, 'L');
    w.Add("AIRCRAFT", name, "Long Path Lockheed");
    StartOnAircraftAndJets();
    const auto& entries = w.State.PaneAircraft[0];
    // Titles are padded to their field width, so each one is trimmed before it is compared.
    const auto it = std::find_if(entries.begin(), entries.end(), [](const AircraftEntry& e) {
        return TrimRight(e.Title) == "Long Path Lockheed";
    });
    ASSERT_NE(it, entries.end());
    // The stored Path() is cut to kPathWidth while FullPath is longer. The move can only succeed
    // by using FullPath.
    ASSERT_EQ(it->Path().size(), kPathWidth);
    ASSERT_GT(it->FullPath.size(), kPathWidth);
    w.SelectAircraft(0, {"Long Path Lockheed"});

    TrfBtnClick(w.State, 0);

    EXPECT_EQ(w.Places()[name], "QOR02/" + name);
    EXPECT_TRUE(w.Ui.Messages.empty()) << w.Ui.AllPrompts();
}

} // namespace
