/*
 * Tests the aircraft list code on an FS2000 folder laid out by the fixture: category folder names,
 * the aircraft list and prompt of each pane, the transfer buttons and the folder helpers. Before
 * each test SetUp lays out the folders, points the state at them and finds the default aircraft;
 * ThreeCategories then writes a three-record QOR.DAT and loads it into both category lists. Tests
 * act by setting a category list's index, which fills that pane's lists, and check the list lines,
 * captions, buttons and messages.
 */
#include "AircraftLists.h"

#include "Catalog.h"
#include "Fs2000Files.h"
#include "Fs2000Fixture.h"
#include "Text.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

const std::string kDot = "\xC2\xB7";

class AircraftListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayOutFs2000(h.Fs);
        h.State.FsPath = h.Fs.str();
        FindDefaultAircraft(h.State);
    }

    // Catalog: 1 FS Aircraft (active), 2 Props, 3 Jets.
    void ThreeCategories() {
        // Records are written in order, so record n is category n. Only QOR02 and QOR03 are made:
        // the active category 1 lives in AIRCRAFT, as the folder test checks.
        std::string bytes;
        for (auto [name, active] :
             {std::pair{"FS Aircraft", true}, {"Props", false}, {"Jets", false}}) {
            bytes += CatalogRecordBytes(name, active);
        }
        h.Data.WriteFile("QOR.DAT", bytes);
        h.Fs.MakeDir("QOR02");
        h.Fs.MakeDir("QOR03");
        ASSERT_TRUE(LoadCategoryList(h.State, 0));
        ASSERT_TRUE(LoadCategoryList(h.State, 1));
    }

    // Finds the line whose ItemData is the category number, since line order need not follow
    // numbering; -1 when absent.
    int LineOf(int pane, int category) {
        const auto& list = h.State.Controls.CatLst[static_cast<std::size_t>(pane)];
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == category)
                return i;
        return -1;
    }

    Fs2000Harness h;
};

} // namespace

// Numbers under 10 get a leading zero; larger ones keep every digit, so 100 gives QOR100.
TEST(CategoryFolderName, HasAtLeastTwoDigits) {
    EXPECT_EQ(CategoryFolderName(1), "QOR01");
    EXPECT_EQ(CategoryFolderName(9), "QOR09");
    EXPECT_EQ(CategoryFolderName(10), "QOR10");
    EXPECT_EQ(CategoryFolderName(100), "QOR100");
}

TEST_F(AircraftListsTest, TheFolderOfACategoryFollowsItsActiveFlag) {
    ThreeCategories();
    EXPECT_EQ(CategoryFolder(h.State, 3), h.Fs.str() + "QOR03");
    EXPECT_EQ(CategoryFolder(h.State, 1), h.Fs.str() + "AIRCRAFT");
    // Changing only the flag moves the folder, with no reload, so CategoryFolder reads Active at
    // each call.
    h.State.Categories(3).Active = kTrue;
    EXPECT_EQ(CategoryFolder(h.State, 3), h.Fs.str() + "AIRCRAFT");
}

TEST_F(AircraftListsTest, ListsAircraftFoldersOnlyAndMarksTheDefaultAircraft) {
    AddAircraft(h.Fs, "AIRCRAFT", "b737", "Boeing 737-400");
    h.Fs.MakeDir("AIRCRAFT/notes");
    h.State.Controls.PlanesLst[0].Changed = nullptr;
    ASSERT_TRUE(FillAircraftList(h.State, h.Fs.str() + "AIRCRAFT" + kSep, 0));

    const auto& list = h.State.Controls.PlanesLst[0];
    ASSERT_EQ(list.ListCount(), 2); // not FSFSCONV, not the folder without aircraft.cfg
    // The dotted default line sorts first: signs come before letters.
    EXPECT_EQ(list.Text(1), "Boeing 737-400");
    // The default line is the title between middle dots followed by a dotted "(DEFAULT)" tail.
    EXPECT_EQ(list.Text(0), kDot + " Cessna Skylane 182S " + kDot + "(DEFAULT)" + kDot + kDot +
                                kDot + kDot + kDot + kDot + kDot + kDot + kDot + kDot);
    EXPECT_GE(h.State.MaxListCount, 4); // every subfolder counts
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.SelectedCount(), 0); // the current line is not a selection

    for (int line = 0; line < 2; ++line) {
        const AircraftEntry& e =
            h.State.PaneAircraft[0][static_cast<std::size_t>(list.ItemData(line))];
        EXPECT_EQ(e.Title.size(), kTitleWidth);
        EXPECT_EQ(CharCount(e.Path()), kPathWidth);
        EXPECT_EQ(TrimRight(e.Path()), e.FullPath);
        EXPECT_EQ(e.IsDefault != 0, line == 0);
    }
}

TEST_F(AircraftListsTest, ASmallLetterFsfsconvFolderIsAnAircraft) {
    // Instead of the converter's own folder, which Windows would find under this name too.
    std::filesystem::remove_all(h.Fs.path() / "AIRCRAFT" / "FSFSCONV");
    AddAircraft(h.Fs, "AIRCRAFT", "fsfsconv", "Converted plane");
    // Two lines: the fixture's default aircraft and the small-letter folder, so only the
    // converter's own folder is skipped.
    ASSERT_TRUE(FillAircraftList(h.State, h.Fs.str() + "AIRCRAFT" + kSep, 0));
    EXPECT_EQ(h.State.Controls.PlanesLst[0].ListCount(), 2);
}

// Both titles match the default title in their first 50 characters and differ only after, so both
// are marked default and show the same line text.
TEST_F(AircraftListsTest, TitlesEqualInTheirFirstFiftyCharactersAreBothDefault) {
    const std::string fifty = "Cessna Skylane 182S with a very long title to fill";
    ASSERT_EQ(fifty.size(), 50u);
    h.State.DefaultAircraft.Title = fifty;
    AddAircraft(h.Fs, "QOR02", "a", fifty + " A");
    AddAircraft(h.Fs, "QOR02", "b", fifty + " B");
    ASSERT_TRUE(FillAircraftList(h.State, h.Fs.str() + "QOR02" + kSep, 1));
    const auto& list = h.State.Controls.PlanesLst[1];
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Text(0), list.Text(1));
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(h.State.PaneAircraft[1][static_cast<std::size_t>(list.ItemData(i))].IsDefault, 0);
}

TEST_F(AircraftListsTest, ClickingACategoryListsItsAircraftAndWritesThePrompt) {
    ThreeCategories();
    AddAircraft(h.Fs, "QOR03", "a320", "Airbus A320");
    AddAircraft(h.Fs, "QOR03", "md80", "MD-80");
    // "\r\n" separates the category name from the aircraft count in the prompt.
    h.State.Controls.CatLst[1].SetListIndex(LineOf(1, 3));
    EXPECT_EQ(h.State.CatPane, 1);
    EXPECT_EQ(h.State.Controls.PlanesLst[1].ListCount(), 2);
    EXPECT_EQ(h.State.Controls.PrmLbl[1].Caption, "Jets\r\n2 aircraft");
    EXPECT_EQ(h.State.Controls.PlanesLst[0].ListCount(), 0); // only its own pane

    h.State.Controls.CatLst[0].SetListIndex(LineOf(0, 1));
    EXPECT_EQ(h.State.CatPane, 0);
    // The active category's prompt adds "(FS active)" after its name.
    EXPECT_EQ(h.State.Controls.PrmLbl[0].Caption, "FS Aircraft (FS active)\r\n1 aircraft");
}

TEST_F(AircraftListsTest, TransferButtonsFollowBothPanes) {
    ThreeCategories();
    AddAircraft(h.Fs, "QOR03", "a320", "Airbus A320");
    auto& c = h.State.Controls;
    // From the table, a pane's button is on only when its category holds aircraft and the two
    // panes show different categories: Props holds none.
    struct Case {
        int left, right;
        bool leftEnabled, rightEnabled;
    } cases[] = {
        {1, 1, false, false}, // the same category: both off, whatever is listed
        {1, 3, true, true},
        {1, 2, true, false}, // Props is empty
        {2, 3, false, true},
    };
    for (const auto& k : cases) {
        c.CatLst[0].SetListIndex(LineOf(0, k.left));
        c.CatLst[1].SetListIndex(LineOf(1, k.right));
        EXPECT_EQ(c.TrfBtn[0].Enabled, k.leftEnabled) << k.left << "/" << k.right;
        EXPECT_EQ(c.TrfBtn[1].Enabled, k.rightEnabled) << k.left << "/" << k.right;
    }
}

TEST_F(AircraftListsTest, AMissingCategoryFolderIsToldAndListsNothing) {
    ThreeCategories();
    // QOR02 is removed after loading, so Props stays in the catalog without its folder; selecting
    // it gives one message naming the category and folder and recreates nothing.
    std::filesystem::remove_all(h.Fs.path() / "QOR02");
    h.State.Controls.CatLst[0].SetListIndex(LineOf(0, 2));
    EXPECT_EQ(h.State.Controls.PlanesLst[0].ListCount(), 0);
    EXPECT_EQ(h.State.Controls.PrmLbl[0].Caption, "Props\r\n0 aircraft");
    ASSERT_EQ(h.Ui.Messages.size(), 1u);
    EXPECT_NE(h.Ui.Messages[0].Prompt.find("\"Props\" is missing"), std::string::npos);
    EXPECT_NE(h.Ui.Messages[0].Prompt.find("QOR02"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(h.Fs.path() / "QOR02")); // nothing is created
}

TEST_F(AircraftListsTest, ClickingTheRightPaneRewritesOnlyItsRow) {
    ThreeCategories();
    AddAircraft(h.Fs, "QOR03", "a320", "Airbus A320");
    h.State.Controls.CatLst[0].SetListIndex(LineOf(0, 1));
    // The left row is copied by value before the right click so that it can be compared path by
    // path afterwards.
    const auto leftRow = h.State.PaneAircraft[0];
    h.State.Controls.CatLst[1].SetListIndex(LineOf(1, 3));
    ASSERT_EQ(h.State.PaneAircraft[0].size(), leftRow.size());
    for (std::size_t i = 0; i < leftRow.size(); ++i)
        EXPECT_EQ(h.State.PaneAircraft[0][i].FullPath, leftRow[i].FullPath);
    EXPECT_EQ(TrimRight(h.State.PaneAircraft[1][0].Title), "Airbus A320");
}

TEST_F(AircraftListsTest, FolderHelpers) {
    ThreeCategories();
    // The steps build on each other: the check succeeds with a file present, Piper makes QOR02
    // non-empty, and the created QOR04 receives the moved folder before being removed; a
    // destination ending in kSep puts piper inside QOR04.
    h.Fs.WriteFile("QOR02/Props.QOR", "");
    auto empty = FolderIsEmpty(h.State, h.Fs.str() + "QOR02");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(*empty); // files do not count
    AddAircraft(h.Fs, "QOR02", "piper", "Piper Cub");
    EXPECT_FALSE(*FolderIsEmpty(h.State, h.Fs.str() + "QOR02"));

    ASSERT_TRUE(CreateCategoryFolder(h.State, 4));
    EXPECT_TRUE(std::filesystem::is_directory(h.Fs.path() / "QOR04"));
    ASSERT_TRUE(
        MoveFolderTo(h.State, h.Fs.str() + "QOR02" + kSep + "piper", h.Fs.str() + "QOR04" + kSep));
    EXPECT_TRUE(std::filesystem::exists(h.Fs.path() / "QOR04" / "piper" / "aircraft.cfg"));
    ASSERT_TRUE(RemoveFolder(h.State, h.Fs.str() + "QOR04"));
    EXPECT_FALSE(std::filesystem::exists(h.Fs.path() / "QOR04"));
}
