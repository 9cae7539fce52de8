#include "Trash.h"

#include "AircraftLists.h"
#include "AircraftWorld.h"
#include "Fs2000Fixture.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvane;
using namespace korvane::test;

namespace {

const std::string kDeletePrompt = "Select the model(s) you want to delete in the list on the "
                                  "right.\r\n\r\nWhen it's done, click the Ok button.";
const std::string kRestorePrompt = "Select the model(s) you want to restore in the list on the "
                                   "right.\r\n\r\nWhen it's done, click the Ok button.";
const std::string kEmptyTrash =
    "\r\nThe aircraft trash is empty !\r\n\r\nRestoring operation aborted...";

std::vector<std::string> LinesOf(const ListModel& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i)
        lines.push_back(list.Text(i));
    return lines;
}

void Tick(TrashDialogModel& dialog, const std::string& line) {
    for (int i = 0; i < dialog.TrashLst.ListCount(); ++i)
        if (dialog.TrashLst.Text(i) == line) {
            dialog.TrashLst.SetSelected(i, true);
            return;
        }
    ADD_FAILURE() << "no line " << line;
}

// The dotted line of the default aircraft.
std::string DefaultLine(const std::string& title = kDefaultTitle) {
    return AircraftLine(AircraftEntry{FixedWidth(title, kTitleWidth), kTrue, ""});
}

class TrashTest : public ::testing::Test {
protected:
    AircraftWorld w;
};

TEST_F(TrashTest, SendsTheTickedAircraftToANewTrashFolder) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Add("AIRCRAFT", "lear", "Learjet 45");
    w.Add("AIRCRAFT", "dc3", "Douglas DC-3");
    w.Start();
    w.SelectAircraft(0, {"Learjet 45", "Boeing 737-400", "Douglas DC-3"});
    w.Ui.TrashDialogActions.push_back([&](TrashDialogModel& d) {
        EXPECT_EQ(d.TrashDeleting, kTrue);
        EXPECT_EQ(d.TrashTitle, "Aircraft Trash - Deleting Aircraft");
        EXPECT_EQ(d.TrashPrompt, kDeletePrompt);
        EXPECT_EQ(d.Command1, "S e l e c t  A l l");
        EXPECT_FALSE(d.AllSelected);
        EXPECT_EQ(d.ForeColor, w.State.ForeColor);
        EXPECT_EQ(d.TrashLst.ForeColor(), w.State.ForeColor);
        EXPECT_EQ(LinesOf(d.TrashLst),
                  (std::vector<std::string>{"Boeing 737-400", "Douglas DC-3", "Learjet 45"}));
        // Each line leads to its aircraft through its item datum.
        for (int i = 0; i < d.TrashLst.ListCount(); ++i) {
            const auto k = static_cast<std::size_t>(d.TrashLst.ItemData(i));
            EXPECT_EQ(TrimRight(w.State.PaneAircraft[0].at(k).Title), d.TrashLst.Text(i));
        }
        EXPECT_FALSE(w.Exists("QORTRASH")) << "made before OK";
        Tick(d, "Boeing 737-400");
        Tick(d, "Learjet 45");
        return true;
    });

    TrashBtnClick(w.State, 1);

    EXPECT_EQ(w.Ui.TrashDialogShown, 1);
    auto places = w.Places();
    EXPECT_EQ(places["b737"], "QORTRASH/b737");
    EXPECT_EQ(places["lear"], "QORTRASH/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
    EXPECT_TRUE(w.Ui.Messages.empty()) << w.Ui.AllPrompts();
    auto left = w.Lines(0);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Douglas DC-3", DefaultLine()}));
    EXPECT_EQ(w.Lines(1), w.Lines(0));
    EXPECT_EQ(w.State.CatPane, 1);
    EXPECT_EQ(w.State.TrashDeleting, kTrue);
}

TEST_F(TrashTest, SendsFromTheAircraftListClickedLast) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Add("QOR02", "lear", "Learjet 45");
    w.Add("QOR02", "mooney", "Mooney Bravo");
    w.Start();
    w.ShowCategory(1, "Jets");
    w.SelectAircraft(0, {"Boeing 737-400"});
    w.SelectAircraft(1, {"Mooney Bravo"}); // clicked last
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        EXPECT_EQ(LinesOf(d.TrashLst), std::vector<std::string>{"Mooney Bravo"});
        d.Command1Click();
        return true;
    });

    TrashBtnClick(w.State, 1);

    auto places = w.Places();
    EXPECT_EQ(places["mooney"], "QORTRASH/mooney");
    EXPECT_EQ(places["b737"], "AIRCRAFT/b737");
    EXPECT_EQ(places["lear"], "QOR02/lear");
    EXPECT_EQ(w.Lines(1), std::vector<std::string>{"Learjet 45"});
}

TEST_F(TrashTest, NothingSelectedIsToldAndNoDialogOpens) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();

    TrashBtnClick(w.State, 1);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Title, "Korvane - Be Careful !");
    EXPECT_EQ(w.Ui.Messages[0].Prompt, "\r\nYou must select at least one aircraft to "
                                       "delete...\r\n\r\nDeleting operation aborted !");
    EXPECT_EQ(w.Ui.Messages[0].Icon, 3);
    EXPECT_EQ(w.Ui.Messages[0].Buttons, 0);
    EXPECT_EQ(w.Ui.TrashDialogShown, 0);
    EXPECT_FALSE(w.Exists("QORTRASH"));
}

struct RefusalCase {
    const char* Title;
    const char* FirstName; // how the first sentence names it
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.Title;
}

class TrashRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The first sentence names a title of more than 20 characters by its first 7 and "..."; the
// last sentence names it whole.
TEST_P(TrashRefusal, TheDefaultAircraftIsRefusedAndNotListed) {
    const RefusalCase c = GetParam();
    AircraftWorld w;
    w.SetDefaultTitle(c.Title);
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();
    w.SelectAircraft(0, {DefaultLine(c.Title)});
    // Only a new listing would show it.
    w.Add("AIRCRAFT", "late", "Latecoere 28");

    TrashBtnClick(w.State, 1);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Title, "Korvane - Carefull !");
    EXPECT_EQ(w.Ui.Messages[0].Prompt,
              std::string(c.FirstName) +
                  " is the default aircraft for Flight Simulator !\r\n\r\nThis aircraft must "
                  "stay in the FS active category.\r\n\r\n" +
                  c.Title + " won't be send in the trash...");
    EXPECT_EQ(w.Ui.Messages[0].Icon, 3);
    EXPECT_EQ(w.Ui.Messages[0].Buttons, 0);
    // Nothing left to list: no dialog, and the panes are not listed again.
    EXPECT_EQ(w.Ui.TrashDialogShown, 0);
    EXPECT_EQ(w.Lines(0).size(), 2u);
    EXPECT_FALSE(w.Exists("QORTRASH"));
}

INSTANTIATE_TEST_SUITE_P(
    TitleLengths, TrashRefusal,
    ::testing::Values(RefusalCase{"Cessna Skylane 182S", "Cessna Skylane 182S"},
                      RefusalCase{"Piper Cherokee Six 3", "Piper Cherokee Six 3"},
                      RefusalCase{"Piper Cherokee Six 30", "Piper C..."},
                      RefusalCase{"\xC3\x89"
                                  "cureuil AS350 B3 Ecureuil",
                                  "\xC3\x89"
                                  "cureui..."}));

TEST_F(TrashTest, TheOtherSelectedAircraftAreListedAfterARefusal) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();
    w.SelectAircraft(0, {DefaultLine(), "Boeing 737-400"});
    w.Ui.TrashDialogActions.push_back([&](TrashDialogModel& d) {
        EXPECT_EQ(w.Ui.Messages.size(), 1u) << "the refusal comes before the dialog";
        EXPECT_EQ(LinesOf(d.TrashLst), std::vector<std::string>{"Boeing 737-400"});
        d.Command1Click();
        return true;
    });

    TrashBtnClick(w.State, 1);

    auto places = w.Places();
    EXPECT_EQ(places["b737"], "QORTRASH/b737");
    EXPECT_EQ(places[kDefaultFolder], std::string("AIRCRAFT/") + kDefaultFolder);
}

TEST_F(TrashTest, CancelMovesNothingAndMakesNoTrashFolder) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();
    w.SelectAircraft(0, {"Boeing 737-400"});
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        d.Command1Click(); // ticked, and then cancelled
        return false;
    });

    TrashBtnClick(w.State, 1);

    EXPECT_EQ(w.Ui.TrashDialogShown, 1);
    EXPECT_EQ(w.Places()["b737"], "AIRCRAFT/b737");
    EXPECT_FALSE(w.Exists("QORTRASH"));
    EXPECT_TRUE(w.Ui.Messages.empty());
}

TEST_F(TrashTest, OkWithNothingTickedMakesAnEmptyTrashThatRestoreCallsEmpty) {
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Start();
    w.SelectAircraft(0, {"Boeing 737-400"});
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel&) { return true; });

    TrashBtnClick(w.State, 1);
    EXPECT_TRUE(w.Exists("QORTRASH"));
    EXPECT_EQ(w.Places()["b737"], "AIRCRAFT/b737");

    TrashBtnClick(w.State, 0);
    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Prompt, kEmptyTrash);
    EXPECT_EQ(w.Ui.TrashDialogShown, 1);
}

class EmptyTrash : public ::testing::TestWithParam<bool> {};

// A missing trash and an empty one are told alike, under the application title alone.
TEST_P(EmptyTrash, RestoreSaysTheTrashIsEmpty) {
    AircraftWorld w;
    if (GetParam())
        w.Fs.MakeDir("QORTRASH");
    w.Start();

    TrashBtnClick(w.State, 0);

    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Title, "Korvane");
    EXPECT_EQ(w.Ui.Messages[0].Prompt, kEmptyTrash);
    EXPECT_EQ(w.Ui.Messages[0].Icon, 3);
    EXPECT_EQ(w.Ui.Messages[0].Buttons, 0);
    EXPECT_EQ(w.Ui.TrashDialogShown, 0);
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, EmptyTrash, ::testing::Bool());

// Each line is the title and the entry's number; folders without a readable title are listed
// too, and two aircraft of one title are told apart by their numbers.
TEST_F(TrashTest, RestoreListsEveryTrashFolderAsTitleAndNumber) {
    w.Add("QORTRASH", "b737", "Boeing 737-400");
    w.Add("QORTRASH", "b737-klm", "Boeing 737-400");
    w.AddOther("QORTRASH", "notes", "", "notes");
    w.AddOther("QORTRASH", "broken", "[General]\r\natc_type=BOEING\r\n", "broken");
    w.Start();
    std::vector<std::string> lines;
    w.Ui.TrashDialogActions.push_back([&](TrashDialogModel& d) {
        EXPECT_EQ(d.TrashDeleting, kFalse);
        EXPECT_EQ(d.TrashTitle, "Aircraft Trash - Restoring Aircraft");
        EXPECT_EQ(d.TrashPrompt, kRestorePrompt);
        lines = LinesOf(d.TrashLst);
        for (int i = 0; i < d.TrashLst.ListCount(); ++i) {
            const int n = d.TrashLst.ItemData(i);
            EXPECT_EQ(d.TrashLst.Text(i),
                      TrimRight(w.State.TrashAircraft.at(n).Title) + " " + TwoDigits(n));
        }
        return false;
    });

    TrashBtnClick(w.State, 0);

    ASSERT_EQ(w.Ui.TrashDialogShown, 1);
    const auto& entries = w.State.TrashAircraft;
    ASSERT_EQ(entries.size(), 5u); // one more than there are folders
    EXPECT_TRUE(entries[4].FullPath.empty() && entries[4].Title.empty());
    std::map<std::string, int> number; // folder -> entry number
    for (int n = 0; n < 4; ++n) {
        const auto& e = entries[static_cast<std::size_t>(n)];
        EXPECT_EQ(e.Path().size(), kPathWidth);
        EXPECT_EQ(e.Title.size(), kTitleWidth);
        const std::string name = e.FullPath.substr(e.FullPath.rfind(kSep) + 1);
        EXPECT_EQ(TrimRight(e.Path()), w.Fs.str() + "QORTRASH" + kSep + name);
        number[name] = n;
    }
    ASSERT_EQ(number.size(), 4u);
    const int b1 = std::min(number["b737"], number["b737-klm"]);
    const int b2 = std::max(number["b737"], number["b737-klm"]);
    EXPECT_EQ(lines, (std::vector<std::string>{" " + TwoDigits(number["broken"]),
                                               "Boeing 737-400 " + TwoDigits(b1),
                                               "Boeing 737-400 " + TwoDigits(b2),
                                               "NOPLANE " + TwoDigits(number["notes"])}));
    EXPECT_TRUE(w.Ui.Messages.empty());
    w.Places(); // nothing moved, nothing lost
}

struct RestoreCase {
    const char* LeftCategory;
    const char* RightCategory;
    bool LeftClickedLast;
    const char* Folder; // where the restored aircraft land
    int Pane;           // the pane that shows them afterwards
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.LeftCategory << " | " << c.RightCategory
        << ", clicked last: " << (c.LeftClickedLast ? "left" : "right");
}

class RestoreTarget : public ::testing::TestWithParam<RestoreCase> {};

// Restored aircraft go to the category selected in the category list clicked last.
TEST_P(RestoreTarget, TheTickedAircraftGoToTheCategoryOfTheListClickedLast) {
    const RestoreCase c = GetParam();
    AircraftWorld w;
    w.Add("QORTRASH", "b737", "Boeing 737-400");
    w.Add("QORTRASH", "lear", "Learjet 45");
    w.AddOther("QORTRASH", "notes", "", "notes");
    w.Start();
    if (c.LeftClickedLast) {
        w.ShowCategory(1, c.RightCategory);
        w.ShowCategory(0, c.LeftCategory);
    } else {
        w.ShowCategory(0, c.LeftCategory);
        w.ShowCategory(1, c.RightCategory);
    }
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        for (int i = 0; i < d.TrashLst.ListCount(); ++i)
            if (d.TrashLst.Text(i).rfind("Learjet", 0) == 0 ||
                d.TrashLst.Text(i).rfind("NOPLANE", 0) == 0)
                d.TrashLst.SetSelected(i, true);
        return true;
    });

    TrashBtnClick(w.State, 0);

    auto places = w.Places();
    EXPECT_EQ(places["lear"], std::string(c.Folder) + "/lear");
    EXPECT_EQ(places["notes"], std::string(c.Folder) + "/notes");
    EXPECT_EQ(places["b737"], "QORTRASH/b737");
    EXPECT_TRUE(w.Ui.Messages.empty()) << w.Ui.AllPrompts();
    const auto lines = w.Lines(c.Pane);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Learjet 45"), lines.end());
    EXPECT_EQ(w.State.CatPane, 1);
}

INSTANTIATE_TEST_SUITE_P(Panes, RestoreTarget,
                         ::testing::Values(RestoreCase{"Jets", "Props", true, "QOR02", 0},
                                           RestoreCase{"Jets", "Props", false, "QOR03", 1},
                                           RestoreCase{"Jets", "FS Aircraft", false, "AIRCRAFT",
                                                       1}));

TEST(TrashRestore, WithoutACategoryInTheListClickedLastNothingMovesAndTheUserIsTold) {
    AircraftWorld w({{"FS Aircraft"}, {"Jets"}}); // no FS active category: no selection
    w.Add("QORTRASH", "b737", "Boeing 737-400");
    w.Start();

    TrashBtnClick(w.State, 0);

    EXPECT_EQ(w.Ui.TrashDialogShown, 0);
    EXPECT_EQ(w.Places()["b737"], "QORTRASH/b737");
    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_NE(w.Ui.Messages[0].Prompt.find("No category is selected in the left pane."),
              std::string::npos)
        << w.Ui.Messages[0].Prompt;
}

// A namesake at the destination, in any letter case, keeps that aircraft where it is; the other
// ticked aircraft still move, and one message names each one that stayed.
TEST_F(TrashTest, ANamesakeInTheTrashKeepsTheAircraftInItsCategory) {
    w.Add("QORTRASH", "B737", "Boeing 737 thrown away earlier", "old-b737");
    w.Add("AIRCRAFT", "b737", "Boeing 737-400");
    w.Add("AIRCRAFT", "lear", "Learjet 45");
    w.Start();
    w.SelectAircraft(0, {"Boeing 737-400", "Learjet 45"});
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        d.Command1Click();
        return true;
    });

    TrashBtnClick(w.State, 1);

    auto places = w.Places();
    EXPECT_EQ(places["b737"], "AIRCRAFT/b737");
    EXPECT_EQ(places["old-b737"], "QORTRASH/B737");
    EXPECT_EQ(places["lear"], "QORTRASH/lear");
    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Title, "Korvane - Carefull !");
    EXPECT_EQ(w.Ui.Messages[0].Prompt,
              "1 aircraft was not sent to the trash; it stays where it was:\r\n\r\n"
              "Boeing 737-400 (folder \"b737\"): the aircraft trash already holds a folder "
              "named \"B737\".");
}

TEST_F(TrashTest, ANamesakeInTheRestoreCategoryKeepsTheAircraftInTheTrash) {
    w.Add("QORTRASH", "LEAR", "Learjet 45 (old)", "old-lear");
    w.Add("QORTRASH", "dc3", "Douglas DC-3");
    w.Add("AIRCRAFT", "lear", "Learjet 45");
    w.Start();
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        d.Command1Click();
        return true;
    });

    TrashBtnClick(w.State, 0);

    auto places = w.Places();
    EXPECT_EQ(places["old-lear"], "QORTRASH/LEAR");
    EXPECT_EQ(places["lear"], "AIRCRAFT/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
    ASSERT_EQ(w.Ui.Messages.size(), 1u);
    EXPECT_EQ(w.Ui.Messages[0].Prompt,
              "1 aircraft was not restored; it stays where it was:\r\n\r\n"
              "Learjet 45 (old) (folder \"LEAR\"): the category \"FS Aircraft\" already holds a "
              "folder named \"lear\".");
}

} // namespace
