// Create, Rename and Delete: what they store, the lines both panes select afterwards, the
// refusals and their messages.

#include "CategoryCommands.h"
#include "AircraftLists.h"
#include "Catalog.h"
#include "CategoryWorld.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// The world with the lists' Click wired, as in the program, and category n selected in the
// given pane.
void SelectIn(CategoryWorld& world, int pane, int n) {
    ConnectListClicks(world.State);
    world.Select(1);
    auto& list = world.State.Controls.CatLst[static_cast<std::size_t>(pane)];
    list.SetListIndex(world.LineOf(pane, n));
    ASSERT_EQ(world.State.CatPane, pane);
    world.Ui.Messages.clear();
}

int Selected(const CategoryWorld& world, int pane) {
    return world.State.Controls.CatLst[static_cast<std::size_t>(pane)].ListIndex();
}

std::vector<std::string> Files(const CategoryWorld& world, const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(world.Path(folder)))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CreateCategory, TakesTheFirstFreeSlotAndBothPanesSelectTheFirstLine) {
    CategoryWorld world;
    SelectIn(world, 0, 3);
    world.Ui.CategoryNameAnswers = {"Gliders"};
    CatCmdClick(world.State, kCreateCategory);

    ASSERT_EQ(world.Ui.CategoryNameCalls.size(), 1u);
    EXPECT_EQ(world.Ui.CategoryNameCalls[0], std::make_pair(int{kTrue}, std::string()));
    // Record 5 was free: the new category takes its number and QOR05.
    auto catalog = world.Catalog();
    ASSERT_EQ(catalog.size(), 5u);
    EXPECT_EQ(TrimRight(catalog[4].Name), "Gliders");
    EXPECT_EQ(catalog[4].Deleted, 0);
    EXPECT_EQ(catalog[4].Active, 0);
    EXPECT_EQ(Files(world, "QOR05"), std::vector<std::string>{"Gliders.QOR"});
    EXPECT_EQ(fs::file_size(world.Path("QOR05/Gliders.QOR")), 0u);

    for (int pane = 0; pane < 2; ++pane) {
        EXPECT_EQ(Selected(world, pane), 0);
        EXPECT_EQ(world.State.Controls.CatLst[static_cast<std::size_t>(pane)].Text(0), "Empty");
    }
    EXPECT_EQ(world.State.CatPane, 1);
    EXPECT_EQ(CheckWorld(world, {CategoryWorld::StandardPlacement()}), "");
}

TEST(CreateCategory, AppendsARecordWhenNoneIsFree) {
    CategoryWorld world({{"FS Aircraft", true, false, {"a1", "a2", "c182s"}},
                         {"Props", false, false, {"p1", "p2"}},
                         {"Jets", false, false, {"j1"}}});
    SelectIn(world, 0, 1);
    world.Ui.CategoryNameAnswers = {"Gliders"};
    CatCmdClick(world.State, kCreateCategory);
    EXPECT_EQ(world.Catalog().size(), 4u);
    EXPECT_EQ(fs::file_size(world.Data.path() / "QOR.DAT"), 136u);
    EXPECT_TRUE(fs::exists(world.Path("QOR04/Gliders.QOR")));
}

TEST(CreateCategory, IsNotAvailableOnceOneHundredCategoriesAreListed) {
    std::vector<CategorySpec> specs = {{"FS Aircraft", true, false, {"a1", "a2", "c182s"}}};
    for (int n = 2; n <= 99; ++n)
        specs.push_back({"Category " + std::to_string(n), false, false, {}});
    CategoryWorld world(specs);
    SelectIn(world, 0, 1);
    world.Ui.CategoryNameAnswers = {"The hundredth", "One too many"};
    CatCmdClick(world.State, kCreateCategory);
    EXPECT_TRUE(fs::exists(world.Path("QOR100/The hundredth.QOR")));
    EXPECT_FALSE(world.State.Controls.CatCmd[0].Enabled);

    CatCmdClick(world.State, kCreateCategory);
    EXPECT_EQ(world.Ui.CategoryNameCalls.size(), 1u);
    EXPECT_EQ(world.Catalog().size(), 100u);
}

TEST(CreateCategory, TheMarkerBearsTheWholeTypedNameWithItsBlanks) {
    CategoryWorld world;
    SelectIn(world, 0, 1);
    const std::string longName = "A name of thirty-five characters!!";
    world.Ui.CategoryNameAnswers = {"Gliders  ", longName};
    CatCmdClick(world.State, kCreateCategory);
    CatCmdClick(world.State, kCreateCategory);

    EXPECT_EQ(Files(world, "QOR05"), std::vector<std::string>{"Gliders  .QOR"});
    EXPECT_EQ(Files(world, "QOR06"), std::vector<std::string>{longName + ".QOR"});
    auto catalog = world.Catalog();
    EXPECT_EQ(TrimRight(catalog[4].Name), "Gliders");
    EXPECT_EQ(TrimRight(catalog[5].Name), longName.substr(0, 30));
}

TEST(CreateCategory, CancelChangesNothingAndRefreshesNothing) {
    for (const std::string answer : {"CANCELED", ""}) {
        CategoryWorld world;
        SelectIn(world, 1, 3);
        if (!answer.empty())
            world.Ui.CategoryNameAnswers = {answer};
        const auto before = world.Snapshot();
        CatCmdClick(world.State, kCreateCategory);
        EXPECT_EQ(world.Snapshot(), before);
        EXPECT_EQ(Selected(world, 1), world.LineOf(1, 3));
        EXPECT_EQ(world.State.CatPane, 1);
    }
}

TEST(CreateCategory, AFolderInTheWayIsNamedAndTheRecordIsTakenBack) {
    CategoryWorld world;
    SelectIn(world, 0, 1);
    fs::create_directory(world.Path("QOR05"));
    world.Ui.CategoryNameAnswers = {"Gliders"};
    CatCmdClick(world.State, kCreateCategory);

    EXPECT_NE(world.Ui.AllPrompts().find(world.Path("QOR05")), std::string::npos);
    auto catalog = world.Catalog();
    EXPECT_NE(catalog[4].Deleted, 0);
    EXPECT_EQ(TrimRight(catalog[4].Name), "Old");
    EXPECT_TRUE(fs::is_empty(world.Path("QOR05")));
}

// Names that a file name cannot hold never reach the disk, whatever the dialog let through.
TEST(CreateCategory, NamesThatAreNoFileNamesAreRefusedBeforeAnythingIsWritten) {
    for (const std::string name : {"../Escape", "a/b", "a\\b", "..", ".", "CON", "con.txt", "Lpt9",
                                   "COM1 ", "x:y", "what?", "tab\there", "NUL.QOR"}) {
        SCOPED_TRACE(name);
        CategoryWorld world;
        SelectIn(world, 0, 1);
        world.Ui.CategoryNameAnswers = {name};
        const auto before = world.Snapshot();
        CatCmdClick(world.State, kCreateCategory);
        EXPECT_EQ(world.Snapshot(), before);
        ASSERT_EQ(world.Ui.Messages.size(), 1u);
        EXPECT_EQ(world.Ui.Messages[0].Title, "Korvane - Carefull");
        EXPECT_EQ(world.Ui.Messages[0].Icon, kIconWarning);
    }
}

TEST(RenameCategory, ShowsTheCurrentNameAndBothPanesKeepThePosition) {
    CategoryWorld world;
    // Lines: Empty, FS Aircraft [FS ACTIVE], Jets, Props. Props is at position 3.
    SelectIn(world, 0, 2);
    const int p = world.LineOf(0, 2);
    ASSERT_EQ(p, 3);
    world.Ui.CategoryNameAnswers = {"Airliners"};
    CatCmdClick(world.State, kRenameCategory);

    ASSERT_EQ(world.Ui.CategoryNameCalls.size(), 1u);
    EXPECT_EQ(world.Ui.CategoryNameCalls[0], std::make_pair(0, std::string("Props")));
    EXPECT_EQ(TrimRight(world.Catalog()[1].Name), "Airliners");
    EXPECT_EQ(Files(world, "QOR02"), std::vector<std::string>{"Airliners.QOR"});
    // Airliners sorts first now; position 3 holds Props no more but Jets.
    for (int pane = 0; pane < 2; ++pane) {
        EXPECT_EQ(Selected(world, pane), p);
        EXPECT_EQ(world.State.Controls.CatLst[static_cast<std::size_t>(pane)].Text(p), "Jets");
    }
    EXPECT_EQ(world.State.CatPane, 1);
    EXPECT_EQ(world.State.Controls.PrmLbl[1].Caption, "Jets\r\n1 aircraft");
}

TEST(RenameCategory, TheFsActiveOneLosesEveryStrayMarkerAndKeepsOne) {
    CategoryWorld world;
    world.Fs.WriteFile("AIRCRAFT/stray.QOR", "");
    world.Fs.WriteFile("AIRCRAFT/Other.qor", "old");
    SelectIn(world, 0, 1);
    world.Ui.CategoryNameAnswers = {"Main   "};
    CatCmdClick(world.State, kRenameCategory);
    EXPECT_EQ(Files(world, "AIRCRAFT"), std::vector<std::string>{"Main.QOR"});
    EXPECT_EQ(TrimRight(world.Catalog()[0].Name), "Main");
    EXPECT_NE(world.Catalog()[0].Active, 0);
}

TEST(RenameCategory, AFortyCharacterNameGivesAMarkerOfItsFirstThirty) {
    CategoryWorld world;
    SelectIn(world, 0, 3);
    const std::string name = "Jets of every kind, big and small, too";
    world.Ui.CategoryNameAnswers = {name};
    CatCmdClick(world.State, kRenameCategory);
    EXPECT_EQ(Files(world, "QOR03"), std::vector<std::string>{name.substr(0, 30) + ".QOR"});
}

TEST(RenameCategory, ToTheSameNameRewritesAndRefreshes) {
    CategoryWorld world;
    SelectIn(world, 1, 3);
    world.Ui.CategoryNameAnswers = {"Jets"};
    const auto before = world.Snapshot();
    world.State.Controls.CatLst[0].SetListIndex(0);
    world.State.CatPane = 1;
    CatCmdClick(world.State, kRenameCategory);
    EXPECT_EQ(world.Snapshot(), before);
    EXPECT_EQ(Selected(world, 0), world.LineOf(1, 3));
    EXPECT_EQ(Selected(world, 1), world.LineOf(1, 3));
}

TEST(RenameCategory, AMissingFolderIsToldAndNothingChanges) {
    CategoryWorld world;
    SelectIn(world, 0, 3);
    fs::remove_all(world.Path("QOR03"));
    world.Ui.CategoryNameAnswers = {"Fast"};
    CatCmdClick(world.State, kRenameCategory);
    EXPECT_EQ(TrimRight(world.Catalog()[2].Name), "Jets");
    EXPECT_NE(world.Ui.AllPrompts().find(world.Path("QOR03")), std::string::npos);
}

struct DeleteRefusal {
    const char* Name;
    int Category;
    std::string Title;
    std::string Prompt;
    int Icon;
};

TEST(DeleteCategory, RefusesTheFsActiveAndANonEmptyCategoryWordForWord) {
    const DeleteRefusal refusals[] = {
        {"FsActive", 1, "Korvane - Carefull",
         "\r\n\"FS Aircraft\" is the FS active category.\r\n\r\nThis category can NOT be deleted !",
         kIconError},
        {"NotEmpty", 3, "Korvane - Carefull !",
         "The category Jets is not empty...\r\n\r\nThis category can NOT be deleted !\r\n\r\n"
         "Please transfer all the planes in another category before deleting.",
         kIconWarning},
    };
    for (const DeleteRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        CategoryWorld world;
        SelectIn(world, 0, refusal.Category);
        const auto before = world.Snapshot();
        CatCmdClick(world.State, kDeleteCategory);
        EXPECT_EQ(world.Snapshot(), before);
        ASSERT_EQ(world.Ui.Messages.size(), 1u);
        EXPECT_EQ(world.Ui.Messages[0].Title, refusal.Title);
        EXPECT_EQ(world.Ui.Messages[0].Prompt, refusal.Prompt);
        EXPECT_EQ(world.Ui.Messages[0].Icon, refusal.Icon);
        EXPECT_EQ(world.Ui.Messages[0].Buttons, kButtonsOk);
        // Not refreshed: the selection stays.
        EXPECT_EQ(Selected(world, 0), world.LineOf(0, refusal.Category));
        EXPECT_EQ(world.State.CatPane, 0);
    }
}

TEST(DeleteCategory, AnEmptyFolderWithFilesGoesAfterTheConfirmation) {
    CategoryWorld world;
    world.Fs.WriteFile("QOR04/readme.txt", "notes");
    SelectIn(world, 0, 4);
    CatCmdClick(world.State, kDeleteCategory);

    ASSERT_EQ(world.Ui.Messages.size(), 1u);
    EXPECT_EQ(world.Ui.Messages[0].Title, "Korvane - Carefull !");
    EXPECT_EQ(world.Ui.Messages[0].Prompt, "\r\n\r\nOK for deleting Empty ?");
    EXPECT_EQ(world.Ui.Messages[0].Icon, kIconQuestion);
    EXPECT_EQ(world.Ui.Messages[0].Buttons, kButtonsOkCancel);
    EXPECT_FALSE(fs::exists(world.Path("QOR04")));
    auto catalog = world.Catalog();
    EXPECT_NE(catalog[3].Deleted, 0);
    EXPECT_EQ(TrimRight(catalog[3].Name), "Empty");
    EXPECT_EQ(world.LineOf(0, 4), -1);
    EXPECT_EQ(Selected(world, 0), 0);
    EXPECT_EQ(Selected(world, 1), 0);
    EXPECT_EQ(world.State.CatPane, 1);

    // The next category takes the lowest free number, 4, and its folder name.
    world.Ui.CategoryNameAnswers = {"Gliders"};
    CatCmdClick(world.State, kCreateCategory);
    EXPECT_TRUE(fs::exists(world.Path("QOR04/Gliders.QOR")));
}

TEST(DeleteCategory, DecliningDeletesNothingButRefreshesBothPanes) {
    CategoryWorld world;
    SelectIn(world, 1, 4);
    world.Ui.MessageAnswers = {kAnswerCancel};
    const auto before = world.Snapshot();
    CatCmdClick(world.State, kDeleteCategory);
    EXPECT_EQ(world.Snapshot(), before);
    EXPECT_EQ(Selected(world, 0), 0);
    EXPECT_EQ(Selected(world, 1), 0);
    EXPECT_EQ(world.State.CatPane, 1);
}

TEST(DeleteCategory, AFolderGoneOutsideKorvaneIsToldAndTheRecordCanGo) {
    CategoryWorld world;
    fs::remove_all(world.Path("QOR04"));
    SelectIn(world, 0, 4);
    CatCmdClick(world.State, kDeleteCategory);
    EXPECT_NE(world.Ui.AllPrompts().find(world.Path("QOR04")), std::string::npos);
    EXPECT_NE(world.Catalog()[3].Deleted, 0);
    EXPECT_EQ(CheckWorld(world, {CategoryWorld::StandardPlacement()}), "");
}

TEST(CategoryCommands, WithNothingSelectedOnlyCreateRuns) {
    CategoryWorld world;
    ConnectListClicks(world.State);
    for (int pane = 0; pane < 2; ++pane)
        (void)LoadCategoryList(world.State, pane);
    const auto before = world.Snapshot();
    for (int index : {kRenameCategory, kDeleteCategory, kSetFsActiveCategory})
        CatCmdClick(world.State, index);
    EXPECT_EQ(world.Snapshot(), before);
    EXPECT_EQ(world.Ui.Messages.size(), 3u);
    EXPECT_TRUE(world.Ui.CategoryNameCalls.empty());
}

} // namespace
} // namespace korvane::test
