/*
 * Tests StartUp, which finds the FS2000 folder in the settings or asks the user for it, stores it,
 * reads or creates the QOR.DAT catalog in the data folder, and fills both panes' category and
 * aircraft lists. Each test works on an Fs2000Harness, whose UI records dialogs and messages and
 * answers folder prompts from a queue. The tests cover the forms a stored setting can take, edge
 * cases of the catalog, cancelling, mixed-case names from a Wine installation, and the recovery
 * hook. They also count file system calls, and on POSIX they put pipes and endless devices where
 * files are expected.
 */
#include "StartUp.h"

#include "AircraftLists.h"
#include "Catalog.h"
#include "FaultyFileSystem.h"
#include "Fs2000Fixture.h"
#include "Text.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace korvane;
using namespace korvane::test;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    // Each test starts from a laid-out FS2000 folder in h.Fs; tests that need another layout build
    // their own harness.
    void SetUp() override { LayOutFs2000(h.Fs); }
    const ListModel& Cat(int pane) const {
        return h.State.Controls.CatLst[static_cast<std::size_t>(pane)];
    }
    Fs2000Harness h;
};

} // namespace

TEST_F(StartUpTest, FirstStartAsksForTheFolderCreatesTheCatalogAndSelectsItInBothPanes) {
    // No folder is stored yet, so StartUp shows the folder dialog once and takes this queued
    // answer.
    h.Ui.FsPathAnswers = {h.Fs.str()};
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);

    EXPECT_EQ(h.Ui.FsPathDialogShown, 1);
    EXPECT_EQ(h.Settings.GetSetting("QOR", "Settings", "FSPath"), h.Fs.str());
    // The catalog created on first start is the single active "FS Aircraft" record, the same bytes
    // AnEmptyCatalogIsMadeAnew expects.
    EXPECT_EQ(h.Data.ReadFile("QOR.DAT").size(), 34u);
    EXPECT_EQ(h.State.AppTitle, "Korvane");
    EXPECT_EQ(h.State.ForeColor, kCyan);
    EXPECT_EQ(h.Ui.ForeColorsApplied, std::vector<std::int32_t>{kCyan});
    for (int pane = 0; pane < 2; ++pane) {
        EXPECT_EQ(Cat(pane).ListIndex(), 0);
        // The category list marks the active category with " [FS ACTIVE]", while the pane label
        // writes it "(FS active)" and adds the aircraft count.
        EXPECT_EQ(Cat(pane).Text(0), "FS Aircraft [FS ACTIVE]");
        EXPECT_EQ(h.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].ListCount(), 1);
        EXPECT_EQ(h.State.Controls.PrmLbl[static_cast<std::size_t>(pane)].Caption,
                  "FS Aircraft (FS active)\r\n1 aircraft");
        EXPECT_EQ(h.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].ForeColor(), kCyan);
    }
    EXPECT_EQ(h.State.CatPane, 1);
    EXPECT_FALSE(h.State.Controls.TrfBtn[0].Enabled);
    EXPECT_FALSE(h.State.Controls.TrfBtn[1].Enabled);
    EXPECT_TRUE(h.Ui.Messages.empty());
    // The title is compared after TrimRight, because the stored title can carry trailing padding.
    EXPECT_EQ(TrimRight(h.State.DefaultAircraft.Title), kDefaultTitle);
}

TEST_F(StartUpTest, TheStoredColourIsReadAsItsLeadingNumber) {
    struct Case {
        const char* stored;
        std::int32_t expected;
    } cases[] = {{"", kCyan},      {"0", kCyan},           {"abc", kCyan},        {"255", 255},
                 {" 255xyz", 255}, {"16776960", 16776960}, {"99999999999", kCyan}};
    for (const auto& c : cases) {
        // A fresh harness for each case keeps the settings of one case out of the next.
        Fs2000Harness fresh;
        LayOutFs2000(fresh.Fs);
        fresh.StoreFsPath();
        fresh.Settings.SaveSetting("QOR", "Settings", "FColor", c.stored);
        ASSERT_EQ(StartUp(fresh.State), StartUpResult::Ready);
        EXPECT_EQ(fresh.State.ForeColor, c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(StartUpTest, AFolderStoredUnderFsPathIsFoundAsFSPath) {
    // The key is stored as "FsPath" but read as "FSPath", and found anyway, so setting names are
    // matched without regard to case.
    h.Settings.SaveSetting("QOR", "Settings", "FsPath", h.Fs.str());
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    EXPECT_EQ(h.Ui.FsPathDialogShown, 0);
    EXPECT_EQ(h.State.FsPath, h.Fs.str());
}

TEST_F(StartUpTest, AStoredFolderWithoutTrailingSeparatorGetsOne) {
    std::string stored = h.Fs.str();
    // With the trailing separator dropped, StartUp puts it back, so FsPath equals h.Fs.str() and
    // the aircraft are still listed.
    stored.pop_back();
    h.Settings.SaveSetting("QOR", "Settings", "FSPath", stored);
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    EXPECT_EQ(h.State.FsPath, h.Fs.str());
    EXPECT_EQ(h.State.Controls.PlanesLst[0].ListCount(), 1);
}

TEST_F(StartUpTest, ACatalogWithoutActiveCategoryLeavesBothPanesUnselected) {
    h.StoreFsPath();
    // Two records are written, yet each pane lists only one line and none of them is active, so no
    // category is current and no aircraft are listed.
    h.Data.WriteFile("QOR.DAT",
                     CatalogRecordBytes("Free", true, true) + CatalogRecordBytes("Jets", false));
    h.Fs.MakeDir("QOR02");
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    for (int pane = 0; pane < 2; ++pane) {
        EXPECT_EQ(Cat(pane).ListCount(), 1);
        EXPECT_EQ(Cat(pane).ListIndex(), -1);
        EXPECT_EQ(h.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].ListCount(), 0);
    }
    EXPECT_FALSE(h.State.Controls.TrfBtn[0].Enabled);
}

TEST_F(StartUpTest, AnEmptyCatalogIsMadeAnew) {
    h.StoreFsPath();
    // An empty catalog is rewritten as the single active "FS Aircraft" record.
    h.Data.WriteFile("QOR.DAT", "");
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    EXPECT_EQ(h.Data.ReadFile("QOR.DAT"), CatalogRecordBytes("FS Aircraft", true));
    EXPECT_EQ(Cat(0).ListIndex(), 0);
}

TEST_F(StartUpTest, SeveralActiveCategoriesAreToldAndTheFirstIsSelected) {
    h.StoreFsPath();
    // Both records are flagged active. The message names them in stored order, "Alpha" is selected
    // because it is first in the sorted list rather than in the file, and the file is left
    // unchanged.
    const std::string catalog =
        CatalogRecordBytes("Zulu", true) + CatalogRecordBytes("Alpha", true);
    h.Data.WriteFile("QOR.DAT", catalog);
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    ASSERT_EQ(h.Ui.Messages.size(), 1u);
    EXPECT_NE(h.Ui.Messages[0].Prompt.find("\"Zulu\", \"Alpha\""), std::string::npos);
    EXPECT_EQ(Cat(0).Text(Cat(0).ListIndex()), "Alpha [FS ACTIVE]");
    EXPECT_EQ(h.Data.ReadFile("QOR.DAT"), catalog); // nothing is changed behind the user's back
}

TEST_F(StartUpTest, AStoredFolderThatIsGoneIsToldAndAskedForAgain) {
    // The stored folder points to a subfolder that does not exist; StartUp reports it, asks again,
    // and must not create it.
    h.Settings.SaveSetting("QOR", "Settings", "FSPath", h.Fs.str() + "gone" + kSep);
    h.Ui.FsPathAnswers = {h.Fs.str()};
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    ASSERT_GE(h.Ui.Messages.size(), 1u);
    EXPECT_NE(h.Ui.Messages[0].Prompt.find("no longer exists"), std::string::npos);
    EXPECT_EQ(h.Ui.FsPathDialogShown, 1);
    EXPECT_EQ(h.State.FsPath, h.Fs.str());
    EXPECT_FALSE(std::filesystem::exists(h.Fs.path() / "gone"));
}

TEST_F(StartUpTest, AFolderWithoutAircraftFolderIsRefusedWithoutCreatingAnything) {
    // Without AIRCRAFT the stored folder is rejected. The nullopt answer is the user cancelling
    // the dialog, so StartUp returns Cancelled and neither AIRCRAFT nor the catalog is created.
    std::filesystem::remove_all(h.Fs.path() / "AIRCRAFT");
    h.StoreFsPath();
    h.Ui.FsPathAnswers = {std::nullopt}; // the user gives up
    EXPECT_EQ(StartUp(h.State), StartUpResult::Cancelled);
    ASSERT_EQ(h.Ui.Messages.size(), 1u);
    EXPECT_NE(h.Ui.Messages[0].Prompt.find("holds no AIRCRAFT folder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(h.Fs.path() / "AIRCRAFT"));
    EXPECT_FALSE(std::filesystem::exists(h.Data.path() / "QOR.DAT"));
}

TEST_F(StartUpTest, TheFolderPromptLoopsUntilTheFolderHoldsFs2000) {
    std::string withoutSeparator = h.Fs.str();
    withoutSeparator.pop_back();
    // The empty answer gets the "doesn't exists" message. The folder without its separator gets
    // "FS2000 is NOT in". The third answer is accepted and stored with its separator, so exactly
    // two messages are shown.
    h.Ui.FsPathAnswers = {std::string(""), withoutSeparator, h.Fs.str()};
    ASSERT_EQ(AskFsPath(h.State), StartUpResult::Ready);
    ASSERT_EQ(h.Ui.Messages.size(), 2u);
    EXPECT_EQ(h.Ui.Messages[0].Title, "Korvane - BE CAREFULL !!!");
    EXPECT_EQ(h.Ui.Messages[0].Prompt,
              "\r\n\"\" doesn't exists !\r\n\r\nPlease select the right drive path for FS2000 !");
    EXPECT_EQ(h.Ui.Messages[0].Icon, 3);
    EXPECT_EQ(h.Ui.Messages[0].Buttons, 0);
    EXPECT_EQ(h.Ui.Messages[1].Prompt, "FS2000 is NOT in \r\n\r\n" + withoutSeparator +
                                           "\r\n\r\nPlease select the right drive path for "
                                           "FS2000 !");
    EXPECT_EQ(h.Settings.GetSetting("QOR", "Settings", "FSPATH"), h.Fs.str());
}

TEST_F(StartUpTest, CancelInTheFolderPromptStoresNothing) {
    // The first answer names no existing folder and the second cancels, so no setting is stored
    // and no catalog is written.
    h.Ui.FsPathAnswers = {std::string("/no/such/folder/"), std::nullopt};
    EXPECT_EQ(StartUp(h.State), StartUpResult::Cancelled);
    EXPECT_EQ(h.Settings.GetSetting("QOR", "Settings", "FSPath"), "");
    EXPECT_FALSE(std::filesystem::exists(h.Data.path() / "QOR.DAT"));
}

// Names in mixed case must be found without regard to case, and the .QOR file must go into the
// existing "Aircraft" folder rather than into a newly made "AIRCRAFT".
TEST_F(StartUpTest, AWineInstallationWithMixedCaseNamesWorks) {
    Fs2000Harness wine;
    wine.Fs.WriteFile("fs2000.EXE", "MZ");
    wine.Fs.WriteFile("Fs2000.cfg", "[USERINTERFACE]\nSITUATION=PILOTS\\FLTSIM\n");
    wine.Fs.WriteFile("Pilots/fltsim.flt", "[Sim.0]\nAircraft=Cessna Skylane 182S\n");
    wine.Fs.WriteFile("Aircraft/C182S/Aircraft.CFG", AircraftCfg(kDefaultTitle));
    wine.Fs.WriteFile("Aircraft/Learjet/aircraft.cfg", AircraftCfg("Learjet 45"));
    wine.Ui.FsPathAnswers = {wine.Fs.str()};
    ASSERT_EQ(StartUp(wine.State), StartUpResult::Ready);
    EXPECT_TRUE(std::filesystem::exists(wine.Fs.path() / "Aircraft" / "FS Aircraft.QOR"));
    // No second folder of another spelling was made beside it.
    const std::vector<std::string> names = wine.Fs.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Aircraft"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "AIRCRAFT"), names.end());
    const auto& planes = wine.State.Controls.PlanesLst[0];
    ASSERT_EQ(planes.ListCount(), 2);
    EXPECT_EQ(planes.Text(1), "Learjet 45");
    EXPECT_NE(wine.State.PaneAircraft[0][static_cast<std::size_t>(planes.ItemData(0))].IsDefault,
              0);
}

TEST_F(StartUpTest, TheRecoveryHookRunsBeforeAnythingIsListedAndCanStopStartUp) {
    h.StoreFsPath();
    bool listedBefore = true;
    // The hook runs before any list is filled; returning false makes StartUp return Failed before
    // the catalog is written.
    h.State.RecoverInterruptedWork = [&](AppState& s) {
        listedBefore = s.Controls.CatLst[0].ListCount() > 0;
        return false;
    };
    EXPECT_EQ(StartUp(h.State), StartUpResult::Failed);
    EXPECT_FALSE(listedBefore);
    EXPECT_FALSE(std::filesystem::exists(h.Data.path() / "QOR.DAT"));
}

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    EXPECT_EQ(LeadingNumber("123abc"), 123);
    EXPECT_EQ(LeadingNumber("-5"), -5);
    EXPECT_EQ(LeadingNumber("x1"), 0);
    // 2147483647 is the largest 32-bit int and is read as it is; one more overflows and gives 0
    // rather than wrapping.
    EXPECT_EQ(LeadingNumber("2147483647"), 2147483647);
    EXPECT_EQ(LeadingNumber("2147483648"), 0);
}

// Start-up searches AIRCRAFT for the default aircraft and then shows it in both panes: each
// aircraft file is read once for the three, so that ten thousand aircraft cost one pass.
TEST_F(StartUpTest, EachAircraftFileIsReadOnceForTheSearchAndBothPanes) {
    // The calls of a start-up over the default aircraft and `aircraft` more, with the default one
    // listed before, among or after the others.
    auto callsFor = [](int aircraft) {
        Fs2000Harness world;
        LayOutFs2000Program(world.Fs);
        for (int i = 0; i < aircraft; ++i)
            AddAircraft(world.Fs, "AIRCRAFT", "p" + std::to_string(i),
                        "Plane " + std::to_string(i));
        AddAircraft(world.Fs, "AIRCRAFT", "c182s", kDefaultTitle);
        for (int i = 0; i < aircraft; ++i)
            AddAircraft(world.Fs, "AIRCRAFT", "q" + std::to_string(i),
                        "Other " + std::to_string(i));
        world.StoreFsPath();
        world.Data.WriteFile("QOR.DAT", CatalogRecordBytes("FS Aircraft", true));
        // Wrapping the disk in FaultyFileSystem counts every file system call StartUp makes; the
        // AppState is built on it instead of using world.State.
        FaultyFileSystem counted(*world.Disk);
        AppState state(counted, world.Ui, world.Settings, world.Data.str());
        ConnectListClicks(state);
        EXPECT_EQ(StartUp(state), StartUpResult::Ready) << world.Ui.AllPrompts();
        for (std::size_t pane = 0; pane < 2; ++pane) {
            const ListModel& planes = state.Controls.PlanesLst[pane];
            EXPECT_EQ(planes.ListCount(), 2 * aircraft + 1);
            int defaults = 0;
            for (int line = 0; line < planes.ListCount(); ++line)
                defaults += planes.Text(line).find("(DEFAULT)") != std::string::npos ? 1 : 0;
            EXPECT_EQ(defaults, 1) << "in pane " << pane;
        }
        return counted.Calls();
    };
    const long few = callsFor(1);
    const long many = callsFor(6);
    // callsFor(1) lays out 3 aircraft and callsFor(6) lays out 13. Ten more aircraft must cost
    // exactly ten more calls, one read per aircraft file for the search and both panes together.
    EXPECT_EQ(many - few, 10) << few << " calls for 3 aircraft, " << many << " for 13";
}

#ifndef _WIN32
namespace {

// Replaces a file of the FS2000 or data folder with a pipe, or with a link to an endless device.
void MakePipe(const TempDir& root, const std::string& relative) {
    const auto path = root.path() / relative;
    std::filesystem::remove(path);
    // Mode 0644 makes a named pipe where the file was.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

void MakeEndless(const TempDir& root, const std::string& relative) {
    const auto path = root.path() / relative;
    std::filesystem::remove(path);
    // A link to /dev/zero gives a file whose reading never reaches an end.
    std::filesystem::create_symlink("/dev/zero", path);
}

// Opening a pipe for reading waits for a writer that never comes, and /dev/zero never ends; a
// start-up that does either is ended by the alarm, which fails the test.
class AlarmGuard {
public:
    // After 60 seconds SIGALRM's default action ends the process, so a hang fails the run instead
    // of blocking it; the destructor cancels the alarm.
    AlarmGuard() { ::alarm(60); }
    ~AlarmGuard() { ::alarm(0); }
};

} // namespace

TEST_F(StartUpTest, PipesAndEndlessDevicesAmongFs2000sFilesCountAsMissingFiles) {
    AlarmGuard guard;
    h.StoreFsPath();
    h.Data.WriteFile("QOR.DAT", CatalogRecordBytes("FS Aircraft", true));
    AddAircraft(h.Fs, "AIRCRAFT", "piped", "Piped");
    AddAircraft(h.Fs, "AIRCRAFT", "endless", "Endless");
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready) << h.Ui.AllPrompts();
    // The count taken before any file is replaced is the baseline for the second start-up.
    const int listed = h.State.Controls.PlanesLst[0].ListCount();

    MakePipe(h.Fs, "AIRCRAFT/piped/aircraft.cfg");
    MakeEndless(h.Fs, "AIRCRAFT/endless/aircraft.cfg");
    MakeEndless(h.Fs, "PILOTS/FLTSIM.FLT");
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready) << h.Ui.AllPrompts();
    // The two broken aircraft are dropped from the list, and the endless flight file leaves the
    // default title empty instead of hanging StartUp.
    EXPECT_EQ(h.State.Controls.PlanesLst[0].ListCount(), listed - 2);
    EXPECT_EQ(TrimRight(h.State.DefaultAircraft.Title), "") << "the flight file was read";

    // Even a piped fs2000.cfg still gives Ready and raises no message.
    MakePipe(h.Fs, "fs2000.cfg");
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready) << h.Ui.AllPrompts();
    EXPECT_TRUE(h.Ui.Messages.empty()) << h.Ui.AllPrompts();
}

TEST_F(StartUpTest, ACatalogThatIsNotARegularFileEndsTheProgramWithAMessage) {
    // Both kinds of replacement run, each in its own harness and under its own alarm.
    for (const auto make : {&MakePipe, &MakeEndless}) {
        AlarmGuard guard;
        Fs2000Harness harness;
        LayOutFs2000(harness.Fs);
        harness.StoreFsPath();
        harness.Data.WriteFile("QOR.DAT", "");
        make(harness.Data, "QOR.DAT");

        EXPECT_EQ(StartUp(harness.State), StartUpResult::Failed);
        ASSERT_EQ(harness.Ui.Messages.size(), 1u) << harness.Ui.AllPrompts();
        EXPECT_NE(harness.Ui.Messages[0].Prompt.find("not a regular file"), std::string::npos)
            << harness.Ui.Messages[0].Prompt;
        // The pipe or link must be left in place; StartUp must not replace it with a new catalog.
        EXPECT_FALSE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(harness.Data.path() / "QOR.DAT")))
            << "the catalog was replaced";
    }
}
#endif
