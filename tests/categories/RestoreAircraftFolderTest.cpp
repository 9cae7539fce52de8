// Merging the categories back into AIRCRAFT: both buttons with both answers, what is left
// alone, name clashes, an FS2000 folder whose own path holds "QOR", progress, and a failure at
// every file-system call of a clean run.

#include "RestoreAircraftFolder.h"
#include "AircraftLists.h"
#include "AircraftWorld.h"
#include "Catalog.h"
#include "Fs2000Fixture.h"
#include "ScriptedUi.h"
#include "StoppedWork.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace korvane::test {
namespace {

constexpr const char* kTitle = "Korvane - Be Careful !";
constexpr const char* kPromptKeep =
    "\r\nAre you sure that you want to restore the FS Aircraft folder ?\r\n\r\nThis will send "
    "all the aircraft in the main FS Aircraft folder.";
constexpr const char* kPromptDelete =
    "\r\nAre you sure that you want to restore the FS Aircraft folder ?\r\n\r\nThis will send "
    "all the aircraft in the main FS Aircraft folder\r\nand delete all the categories.";

std::string FirstCatalog() {
    return CatalogRecordBytes(kFirstCategoryName, true);
}

// The usual world: categories 1 "FS Aircraft" (active), 2 "Jets", 3 "Props" with their markers,
// aircraft in each, one in the trash, one left in tmp1 by an activation, and a subfolder of
// Props that holds no aircraft file.
void Populate(AircraftWorld& world) {
    world.Fs.WriteFile("AIRCRAFT/FS Aircraft.QOR", "");
    world.Fs.WriteFile("QOR02/Jets.QOR", "");
    world.Fs.WriteFile("QOR03/Props.QOR", "");
    world.Add("AIRCRAFT", "alpha", "Alpha");
    world.Add("QOR02", "jet1", "Jet One");
    world.Add("QOR02", "jet2", "Jet Two");
    world.Add("QOR03", "prop", "Prop");
    world.Fs.WriteFile("QOR03/notes/readme.txt", "no aircraft here");
    world.Add("QORTRASH", "binned", "Binned");
    world.Add("tmp1", "stray", "Stray");
}

// Where each aircraft of the usual world is after a complete restore.
const std::map<std::string, std::string> kRestored{
    {"c182s", "AIRCRAFT/c182s"}, {"alpha", "AIRCRAFT/alpha"}, {"jet1", "AIRCRAFT/jet1"},
    {"jet2", "AIRCRAFT/jet2"},   {"prop", "AIRCRAFT/prop"},   {"binned", "QORTRASH/binned"},
    {"stray", "tmp1/stray"}};
const std::map<std::string, std::string> kUntouched{
    {"c182s", "AIRCRAFT/c182s"}, {"alpha", "AIRCRAFT/alpha"}, {"jet1", "QOR02/jet1"},
    {"jet2", "QOR02/jet2"},      {"prop", "QOR03/prop"},      {"binned", "QORTRASH/binned"},
    {"stray", "tmp1/stray"}};

struct AnswerCase {
    const char* Name;
    int Index;
    int Answer;
    const char* Prompt;
    bool Moved;
    bool CategoriesDeleted;
};

// Test names and failure lines show the case by its name.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.Name;
}

class RestoreAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RestoreAnswers, AsksThenMergesAndStartsUpAgain) {
    const AnswerCase& c = GetParam();
    AircraftWorld world;
    Populate(world);
    world.Start();
    const std::string catalogBefore = world.Data.ReadFile("QOR.DAT");
    // What start-up sets up again, spoilt so that its second run shows.
    for (auto& list : world.State.Controls.CatLst)
        list.Clear();
    world.Ui.Messages.clear();
    world.Ui.MessageAnswers = {c.Answer};

    EXPECT_EQ(AFBtnClick(world.State, c.Index), StartUpResult::Ready);

    ASSERT_EQ(world.Ui.Messages.size(), 1u) << world.Ui.AllPrompts();
    EXPECT_EQ(world.Ui.Messages[0].Title, kTitle);
    EXPECT_EQ(world.Ui.Messages[0].Prompt, c.Prompt);
    EXPECT_EQ(world.Ui.Messages[0].Icon, kIconWarning);
    EXPECT_EQ(world.Ui.Messages[0].Buttons, kButtonsOkCancel);

    EXPECT_EQ(world.Places(), c.Moved ? kRestored : kUntouched);
    EXPECT_EQ(world.Exists("AIRCRAFT/notes/readme.txt"), c.Moved);
    EXPECT_EQ(world.Exists("QOR02"), !c.CategoriesDeleted);
    EXPECT_EQ(world.Exists("QOR03"), !c.CategoriesDeleted);
    EXPECT_EQ(world.Exists("QOR02/Jets.QOR"), !c.CategoriesDeleted);
    EXPECT_EQ(world.Data.ReadFile("QOR.DAT"), c.CategoriesDeleted ? FirstCatalog() : catalogBefore);
    EXPECT_TRUE(world.Exists("AIRCRAFT/FS Aircraft.QOR"));

    // Start-up ran again: both panes show the FS active category with what it now holds.
    const std::size_t categories = c.CategoriesDeleted ? 1u : 3u;
    const int aircraft = c.Moved ? 5 : 2;
    for (std::size_t pane = 0; pane < 2; ++pane) {
        EXPECT_EQ(world.State.Controls.CatLst[pane].ListCount(), static_cast<int>(categories));
        EXPECT_EQ(world.State.Controls.PlanesLst[pane].ListCount(), aircraft);
        EXPECT_EQ(world.State.Controls.PrmLbl[pane].Caption,
                  "FS Aircraft (FS active)\r\n" + std::to_string(aircraft) + " aircraft");
    }
    EXPECT_EQ(world.State.CatPane, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreAnswers,
    ::testing::Values(
        AnswerCase{"RestoreOnly", 0, kAnswerOk, kPromptKeep, true, false},
        AnswerCase{"RestoreAndDelete", 1, kAnswerOk, kPromptDelete, true, true},
        AnswerCase{"AnyOtherIndexRestoresOnly", 2, kAnswerOk, kPromptKeep, true, false},
        AnswerCase{"CancelRestoreOnly", 0, kAnswerCancel, kPromptKeep, false, false},
        AnswerCase{"CancelRestoreAndDelete", 1, kAnswerCancel, kPromptDelete, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RestoreAircraftFolder, AnActiveCategoryOfAnotherNameLeavesTwoMarkers) {
    AircraftWorld world({{"Main", true}, {"Jets"}});
    world.Fs.WriteFile("AIRCRAFT/Main.QOR", "");
    world.Fs.WriteFile("QOR02/Jets.QOR", "");
    world.Add("QOR02", "jet", "Jet");
    world.Start();

    AFBtnClick(world.State, 1);

    EXPECT_TRUE(world.Exists("AIRCRAFT/Main.QOR"));
    EXPECT_TRUE(world.Exists("AIRCRAFT/FS Aircraft.QOR"));
    EXPECT_TRUE(world.Exists("AIRCRAFT/jet/aircraft.cfg"));
    EXPECT_FALSE(world.Exists("QOR02"));
    EXPECT_EQ(world.Data.ReadFile("QOR.DAT"), FirstCatalog());
}

// An aircraft folder whose name is already in AIRCRAFT cannot move. No category may then be
// deleted, or it would take that aircraft with it.
class RestoreWithClash : public ::testing::TestWithParam<int> {};

TEST_P(RestoreWithClash, KeepsEveryCategoryAndNamesTheAircraftThatStayed) {
    const int index = GetParam();
    AircraftWorld world;
    Populate(world);
    world.Add("QOR02", "alpha", "Alpha of the jets", "jets-alpha");
    world.Start();
    const std::string catalogBefore = world.Data.ReadFile("QOR.DAT");
    world.Ui.Messages.clear();

    AFBtnClick(world.State, index);

    auto expected = kRestored;
    expected["jets-alpha"] = "QOR02/alpha";
    EXPECT_EQ(world.Places(), expected);
    EXPECT_TRUE(world.Exists("QOR02/Jets.QOR"));
    EXPECT_TRUE(world.Exists("QOR03/Props.QOR")) << "an emptied category was deleted all the same";
    EXPECT_EQ(world.Data.ReadFile("QOR.DAT"), catalogBefore);

    ASSERT_EQ(world.Ui.Messages.size(), 2u) << world.Ui.AllPrompts();
    const std::string& told = world.Ui.Messages[1].Prompt;
    EXPECT_NE(told.find("alpha in \"Jets\""), std::string::npos) << told;
    EXPECT_NE(told.find("a folder of that name already exists"), std::string::npos) << told;
    const bool toldKept =
        told.find("No category was deleted and the catalog was kept.") != std::string::npos;
    EXPECT_EQ(toldKept, index == 1) << told;
}

INSTANTIATE_TEST_SUITE_P(BothButtons, RestoreWithClash, ::testing::Values(0, 1));

TEST(RestoreAircraftFolder, AnFs2000FolderWhosePathHoldsQorKeepsItsAircraftFolder) {
    TempDir root;
    const std::string fsRelative = "QORGAMES/FS2000";
    root.WriteFile(fsRelative + "/FS2000.exe", "MZ");
    AddAircraft(root, fsRelative + "/AIRCRAFT", "c182s", kDefaultTitle);
    AddAircraft(root, fsRelative + "/QOR02", "jet", "Jet");
    AddAircraft(root, fsRelative + "/QORTRASH", "binned", "Binned");
    AddAircraft(root, fsRelative + "/tmp1", "stray", "Stray");
    TempDir data;
    data.WriteFile("QOR.DAT", FirstCatalog() + CatalogRecordBytes("Jets", false));
    auto disk = CreateDiskFileSystem();
    ScriptedUi ui;
    MemorySettingsStore settings;
    settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath",
                         root.str() + "QORGAMES" + kSep + "FS2000" + kSep);
    AppState state(*disk, ui, settings, data.str());
    ConnectListClicks(state);
    ASSERT_EQ(StartUp(state), StartUpResult::Ready);

    EXPECT_EQ(AFBtnClick(state, 1), StartUpResult::Ready);

    const auto fs = root.path() / "QORGAMES" / "FS2000";
    EXPECT_TRUE(std::filesystem::exists(fs / "AIRCRAFT" / "c182s" / "aircraft.cfg"));
    EXPECT_TRUE(std::filesystem::exists(fs / "AIRCRAFT" / "jet" / "aircraft.cfg"));
    EXPECT_TRUE(std::filesystem::exists(fs / "QORTRASH" / "binned" / "aircraft.cfg"));
    EXPECT_TRUE(std::filesystem::exists(fs / "tmp1" / "stray" / "aircraft.cfg"));
    EXPECT_FALSE(std::filesystem::exists(fs / "QOR02"));
    EXPECT_EQ(ui.Messages.size(), 1u) << ui.AllPrompts();
    EXPECT_EQ(state.Controls.PlanesLst[0].ListCount(), 2);
}

TEST(RestoreAircraftFolder, CategoryFoldersAreKnownByTheirOwnName) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"QOR01", true},      {"QOR42", true},         {"QOR100", true},  {"QOR7", true},
        {"QORTRASH", false},  {"AIRCRAFT", false},     {"tmp1", false},   {"qor02", false},
        {"PILOTS", false},    {"QOR02 copy", false},   {"MyQOR", false},  {"MyQOR02", false},
        {"QOR", false},       {"QOR2a", false},        {"QOR 02", false}, {"QOR-1", false},
        {"QORTRASH2", false}, {"Copy of QOR03", false}};
    for (const auto& [name, category] : cases)
        EXPECT_EQ(IsCategoryFolderName(name), category) << name;
}

// Folders of the user's own whose names merely look like a category's: the command empties
// and deletes what it takes for a category, so any of these taken would lose the user's files.
class RestoreLeavesLookAlikes : public ::testing::TestWithParam<int> {};

TEST_P(RestoreLeavesLookAlikes, NeverEmptiesNorDeletesThem) {
    const int index = GetParam();
    AircraftWorld world;
    Populate(world);
    world.Fs.WriteFile("MyQORnotes/important.doc", "my notes");
    world.Fs.WriteFile("QOR02 copy/notes.txt", "a copy");
    world.Add("QOR02 copy", "jet1", "Jet One copy", "jet1-copy");
    world.Fs.WriteFile("QOR03.bak/old/readme.txt", "old");
    world.Fs.WriteFile("QOR/loose/readme.txt", "loose");
    world.Start();

    EXPECT_EQ(AFBtnClick(world.State, index), StartUpResult::Ready);

    auto expected = kRestored;
    expected["jet1-copy"] = "QOR02 copy/jet1";
    EXPECT_EQ(world.Places(), expected);
    EXPECT_EQ(world.Fs.ReadFile("MyQORnotes/important.doc"), "my notes");
    EXPECT_EQ(world.Fs.ReadFile("QOR02 copy/notes.txt"), "a copy");
    EXPECT_EQ(world.Fs.ReadFile("QOR03.bak/old/readme.txt"), "old");
    EXPECT_EQ(world.Fs.ReadFile("QOR/loose/readme.txt"), "loose");
    EXPECT_FALSE(world.Exists("AIRCRAFT/old"));
    EXPECT_FALSE(world.Exists("AIRCRAFT/loose"));
    EXPECT_EQ(world.Exists("QOR02"), index != 1);
}

INSTANTIATE_TEST_SUITE_P(BothButtons, RestoreLeavesLookAlikes, ::testing::Values(0, 1));

class ProgressUi : public ScriptedUi {
public:
    std::vector<std::tuple<std::string, long, long>> Steps;
    void Progress(const std::string& what, long done, long total) override {
        Steps.emplace_back(what, done, total);
    }
};

TEST(RestoreAircraftFolder, ShowsProgressPerAircraftAndEndsIt) {
    AircraftWorld world;
    Populate(world); // four folders to move: jet1, jet2, prop, notes
    ProgressUi ui;
    AppState state(*world.Disk, ui, world.Settings, world.Data.str());
    ConnectListClicks(state);
    ASSERT_EQ(StartUp(state), StartUpResult::Ready);

    AFBtnClick(state, 0);

    ASSERT_EQ(ui.Steps.size(), 5u);
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(std::get<1>(ui.Steps[static_cast<std::size_t>(i)]), i);
        EXPECT_EQ(std::get<2>(ui.Steps[static_cast<std::size_t>(i)]), 4);
    }
    EXPECT_EQ(std::get<2>(ui.Steps.back()), 0) << "the progress window is never closed";
}

// Every aircraft must be in AIRCRAFT, the trash, tmp1 or the folder of a category that the
// catalog still lists: one in a category folder the catalog has forgotten is lost to the user.
void ExpectEveryAircraftReachable(const AircraftWorld& world) {
    const auto catalog = DecodeCatalog(world.Data.ReadFile("QOR.DAT"));
    for (const auto& [id, place] : world.Places()) {
        const std::string folder = place.substr(0, place.find('/'));
        if (folder == "AIRCRAFT" || folder == "QORTRASH" || folder == "tmp1")
            continue;
        ASSERT_EQ(folder.rfind("QOR", 0), 0u) << id << " at " << place;
        const auto n = static_cast<std::size_t>(std::atoi(folder.c_str() + 3));
        ASSERT_TRUE(n >= 1 && n <= catalog.size()) << id << " at " << place << " has no category";
        EXPECT_EQ(catalog[n - 1].Deleted, 0) << id << " at " << place << " is in a free record";
        EXPECT_EQ(catalog[n - 1].Active, 0) << id << " at " << place;
    }
}

// Every folder of the FS2000 folder named as a category's belongs to a category in use: one the
// catalog has forgotten stands in the way of the next Create of its number.
void ExpectEveryCategoryFolderOwned(const AircraftWorld& world) {
    const auto catalog = DecodeCatalog(world.Data.ReadFile("QOR.DAT"));
    for (const auto& entry : std::filesystem::directory_iterator(world.Fs.path())) {
        const std::string name = entry.path().filename().string();
        if (!IsCategoryFolderName(name))
            continue;
        const auto n = static_cast<std::size_t>(std::atoi(name.c_str() + 3));
        EXPECT_TRUE(n >= 1 && n <= catalog.size() && catalog[n - 1].Deleted == 0)
            << name << " belongs to no category";
    }
}

using RestoreFaultRun = std::tuple<int, FaultTiming>;

class RestoreFaults : public ::testing::TestWithParam<RestoreFaultRun> {};

TEST_P(RestoreFaults, AFailureAtAnyCallLosesNoAircraftAndIsTold) {
    const auto [index, timing] = GetParam();
    long clean = 0;
    std::map<std::string, std::string> cleanDisk;
    {
        AircraftWorld world;
        Populate(world);
        world.Start();
        world.Faulty.ResetCount();
        AFBtnClick(world.State, index);
        ASSERT_EQ(world.Places(), kRestored);
        ASSERT_EQ(world.Ui.Messages.size(), 1u) << world.Ui.AllPrompts();
        clean = world.Faulty.Calls();
    }
    ASSERT_GT(clean, 5);

    for (long k = 1; k <= clean; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k) + " of " + std::to_string(clean));
        AircraftWorld world;
        Populate(world);
        world.Start();
        // Start-up's first counted call comes after this hook, so the count it sees is the
        // number of calls the restore itself made.
        long restoreCalls = -1;
        world.State.RecoverInterruptedWork = [&](AppState& state) {
            restoreCalls = world.Faulty.Calls();
            return RecoverStoppedWork(state);
        };
        world.Faulty.ResetCount();
        world.Faulty.FailAt(k, timing);

        AFBtnClick(world.State, index);

        ASSERT_TRUE(world.Faulty.Failed());
        ExpectEveryAircraftReachable(world);
        ExpectEveryCategoryFolderOwned(world);
        EXPECT_EQ(world.Places().at("binned"), "QORTRASH/binned");
        EXPECT_EQ(world.Places().at("stray"), "tmp1/stray");
        ASSERT_GE(restoreCalls, 0);
        if (k <= restoreCalls) {
            // A call that took effect before it failed may leave the disk as a clean run does;
            // then there is nothing to tell.
            const std::string prompts = world.Ui.AllPrompts();
            if (prompts.find("injected failure") == std::string::npos) {
                EXPECT_EQ(timing, FaultTiming::AfterEffect) << prompts;
                EXPECT_EQ(world.Places(), kRestored);
                EXPECT_EQ(world.Exists("QOR02"), index != 1);
                EXPECT_EQ(world.Exists("QOR03"), index != 1);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothButtons, RestoreFaults,
    ::testing::Combine(::testing::Values(0, 1),
                       ::testing::Values(FaultTiming::BeforeEffect, FaultTiming::AfterEffect)),
    [](const auto& info) {
        return "Button" + std::to_string(std::get<0>(info.param)) +
               (std::get<1>(info.param) == FaultTiming::AfterEffect ? "_TookEffect" : "_NoEffect");
    });

} // namespace
} // namespace korvane::test
