// activate, create, rename and delete through korvane-cli: the window's checks, journal and
// messages, and the disk afterwards.

#include "CliWorld.h"

#include "ActivationJournal.h"
#include "ActivationPlan.h"
#include "Catalog.h"
#include "FileSystem.h"
#include "Text.h"
#include "TextFileBytes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// Runs korvane-cli's activate, create, rename and delete commands on a CliWorld and checks four
// things: the output or JSON, the catalog decoded from QOR.DAT, the <Name>.QOR marker files in the
// category folders, and the folders themselves. Records decodes the current catalog bytes on each
// call, so it reflects the latest run. FileThere checks for a regular file below the FS2000
// folder. One test writes an activation journal and carries out only part of its plan by hand, to
// check that the next run of the program undoes it.
std::vector<CategoryRecord> Records(const CliWorld& world) {
    return DecodeCatalog(world.Catalog());
}

// is_regular_file is false for a directory, so a folder with a marker's name would not count.
bool FileThere(const CliWorld& world, const std::string& relative) {
    return fs::is_regular_file(fs::path(world.Fs) / generator::PathFromUtf8(relative));
}

TEST(CliCategoryCommands, ActivateExchangesTheFoldersAndKeepsFs2000sOwnInAircraft) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    const auto fsAircraft = world.FoldersOf(1);
    // "JETS" matches the category Jets regardless of letter case.
    const ProcessResult result = world.Run({"activate", "JETS"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "\"Jets\" is FS active.\n");
    EXPECT_EQ(result.Err, "");

    // After the exchange, Jets' aircraft sit in AIRCRAFT and FS Aircraft's own aircraft move out
    // to QOR01. The default aircraft and FSFSCONV stay in AIRCRAFT, and QOR02 no longer exists.
    for (const std::string& folder : jets)
        EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + folder)) << folder;
    for (const std::string& folder : fsAircraft)
        EXPECT_TRUE(world.FolderThere("QOR01/" + folder)) << folder;
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + world.Info.DefaultFolder));
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/FSFSCONV"));
    EXPECT_FALSE(world.FolderThere("QOR02"));
    // Each category folder carries its category's marker, so the markers follow the folders
    // through the exchange.
    EXPECT_TRUE(FileThere(world, "AIRCRAFT/Jets.QOR"));
    EXPECT_TRUE(FileThere(world, "QOR01/FS Aircraft.QOR"));
    const auto records = Records(world);
    // records[0] is FS Aircraft and records[1] is Jets; only the Active flags change places.
    EXPECT_EQ(records[0].Active, kFalse);
    EXPECT_EQ(records[1].Active, kTrue);
    // A finished activation leaves no journal behind in the data folder.
    EXPECT_FALSE(fs::exists(fs::path(world.Data) / kActivationJournalName));

    // Already FS active: nothing to do, and that is what a script wanted.
    const std::string catalog = world.Catalog();
    // After the exchange AIRCRAFT holds Jets, so naming the category by that folder picks the one
    // already FS active; no exchange back takes place, and QOR01 remains.
    const ProcessResult again = world.Run({"activate", "aircraft"});
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_TRUE(world.FolderThere("QOR01"));
}

TEST(CliCategoryCommands, ActivateRefusesWithTheWindowsMessageWhenTmp1IsInTheWay) {
    CliWorld world;
    // A tmp1 folder at the top of the FS2000 folder takes a name that activate needs during the
    // exchange, so the command refuses before it moves anything.
    fs::create_directory(fs::path(world.Fs) / "tmp1");
    const std::string catalog = world.Catalog();
    const JsonValue document = world.RunJson({"activate", "Jets"}, 1);
    EXPECT_EQ(document["result"].String(), "refused");
    ASSERT_EQ(document["messages"].Array().size(), 1u);
    const JsonValue& message = document["messages"].Array()[0];
    EXPECT_EQ(message["title"].String(), "Korvane - Carefull !");
    EXPECT_NE(message["text"].String().find("Korvane needs that name while it exchanges the "
                                            "folders."),
              std::string::npos);
    EXPECT_EQ(message["icon"].String(), "warning");
    // The refusal leaves everything as it was: the flag, the catalog and every folder of QOR02.
    EXPECT_EQ(document["category"]["fs_active"].Bool(), false);
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_TRUE(world.FolderThere("QOR02"));
    EXPECT_EQ(world.SubFolders("QOR02").size(), world.FoldersOf(2).size());
}

// A run killed half-way through an activation leaves its journal; the next run of either
// program puts the folders back before it lists anything.
TEST(CliCategoryCommands, AnInterruptedActivationIsPutBackByTheNextRun) {
    CliWorld world;
    // The journal names the FS2000 folder as the program spells it, with the system's separator.
    const std::string fsPath = world.Fs + kSep;
    const ActivationPlan plan = MakeActivationPlan(fsPath, 1, 2, world.Info.DefaultFolder, true);
    {
        // The journal is written before any move, as a real run would leave it if killed during
        // the moves.
        std::ofstream(fs::path(world.Data) / kActivationJournalName, std::ios::binary)
            << EncodeActivationJournal(plan);
        auto disk = CreateDiskFileSystem();
        std::size_t done = 0;
        // The default aircraft, FSFSCONV and AIRCRAFT itself moved; then the run died.
        const ActivationPlan firstThree{
            plan.FsPath, plan.From, plan.To, {plan.Moves.begin(), plan.Moves.begin() + 3}};
        // MakeMoves advances done as it goes; with all three moves succeeding it returns true.
        ASSERT_TRUE(MakeMoves(*disk, firstThree, done));
        ASSERT_FALSE(world.FolderThere("AIRCRAFT"));
    }
    // A plain listing is enough to trigger the repair. The run still exits 0 and reports the
    // repair on stderr before listing.
    const ProcessResult result = world.Run({"categories"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Err.find("Korvane - Unfinished activation"), std::string::npos);
    EXPECT_NE(result.Err.find("The folders were put back as they were, so \"FS Aircraft\" is "
                              "still FS active."),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Out.find("FS Aircraft\tAIRCRAFT"), std::string::npos);
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + world.Info.DefaultFolder));
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/FSFSCONV"));
    // After the repair the scratch folder tmp1 is gone and the journal is deleted.
    EXPECT_FALSE(world.FolderThere("tmp1"));
    EXPECT_FALSE(fs::exists(fs::path(world.Data) / kActivationJournalName));
}

TEST(CliCategoryCommands, CreateMakesTheFolderMarkerAndRecordInTheFirstFreeSlot) {
    CliWorld world;
    // A fresh world uses slots 1 to 3, so the new category gets folder QOR04 and the fourth record
    // (index 3).
    const ProcessResult result = world.Run({"create", "Gliders"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "\"Gliders\" created (QOR04).\n");
    EXPECT_TRUE(FileThere(world, "QOR04/Gliders.QOR"));
    ASSERT_EQ(Records(world).size(), 4u);
    EXPECT_EQ(TrimRight(Records(world)[3].Name), "Gliders");

    // A deleted slot is taken again, as by the window.
    std::vector<std::string> transfer = {"transfer", "--from", "Jets", "--to", "FS Aircraft"};
    for (const std::string& folder : world.FoldersOf(2))
        transfer.push_back(folder);
    ASSERT_EQ(world.Run(transfer).ExitCode, 0);
    ASSERT_EQ(world.Run({"delete", "jets", "--yes"}).ExitCode, 0);
    // The deleted slot 2 is reused before any new slot, which gives QOR02 rather than QOR05.
    const JsonValue document = world.RunJson({"create", "Props"}, 0);
    EXPECT_EQ(document["category"]["number"].Number(), 2);
    EXPECT_EQ(document["category"]["folder"].String(), "QOR02");
    EXPECT_TRUE(FileThere(world, "QOR02/Props.QOR"));
}

// One refused name with a fragment of the message that must appear on stderr.
struct RefusedName {
    const char* Name;
    const char* Said; // the window's words, or korvane-cli's own
};

TEST(CliCategoryCommands, CreateRefusesNamesTheWindowRefusesAndNamesInUse) {
    // These are well-formed command lines with names that are refused, so they give exit 1 rather
    // than the bad-command-line code 2. "jets" clashes with Jets regardless of letter case.
    const std::vector<RefusedName> cases = {
        {"a/b", "The character / can not be used in a category name."},
        {"CON", "Windows keeps the name CON for a device"},
        {"..", "A category name can not be \".\" or \"..\"."},
        {"tab\there", "can not contain control characters"},
        {"jets", "a category named \"Jets\" exists already (folder QOR02)."},
    };
    CliWorld world;
    const std::string catalog = world.Catalog();
    // The top-level folder list is taken so the test can check that no refused attempt created a
    // folder.
    const auto top = world.SubFolders("");
    for (const RefusedName& refused : cases) {
        SCOPED_TRACE(refused.Name);
        const ProcessResult result = world.Run({"create", refused.Name});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_NE(result.Err.find(refused.Said), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_EQ(world.SubFolders(""), top);
}

TEST(CliCategoryCommands, RenameRewritesRecordAndMarker) {
    CliWorld world;
    // The old name is given in lower case. Record 2 takes the new name, and the marker in QOR03 is
    // renamed while the folder keeps its name.
    const ProcessResult result = world.Run({"rename", "ww2 fighters", "Warbirds"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "\"WW2 Fighters\" renamed to \"Warbirds\".\n");
    EXPECT_EQ(TrimRight(Records(world)[2].Name), "Warbirds");
    EXPECT_TRUE(FileThere(world, "QOR03/Warbirds.QOR"));
    EXPECT_FALSE(FileThere(world, "QOR03/WW2 Fighters.QOR"));

    const std::string catalog = world.Catalog();
    // A new name that differs from an existing one only in case is refused, and the catalog stays
    // unchanged.
    const ProcessResult clash = world.Run({"rename", "Warbirds", "JETS"});
    EXPECT_EQ(clash.ExitCode, 1);
    EXPECT_NE(clash.Err.find("a category named \"Jets\" exists already"), std::string::npos);
    EXPECT_EQ(world.Catalog(), catalog);
}

TEST(CliCategoryCommands, DeleteAsksAndNeedsYes) {
    CliWorld world;
    // An empty category: its aircraft go elsewhere first.
    std::vector<std::string> transfer = {"transfer", "--from", "WW2 Fighters", "--to", "Jets"};
    for (const std::string& folder : world.FoldersOf(3))
        transfer.push_back(folder);
    ASSERT_EQ(world.Run(transfer).ExitCode, 0);

    const std::string catalog = world.Catalog();
    // Without --yes the question goes to stderr with exit 1, and nothing is removed.
    const ProcessResult asked = world.Run({"delete", "WW2 Fighters"});
    EXPECT_EQ(asked.ExitCode, 1);
    EXPECT_NE(asked.Err.find("OK for deleting WW2 Fighters ?"), std::string::npos);
    EXPECT_NE(asked.Err.find("Give --yes to answer OK."), std::string::npos);
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_TRUE(world.FolderThere("QOR03"));

    // --yes may come before the name. The record is kept but marked Deleted, QOR03 disappears, and
    // the name no longer resolves to a category.
    const JsonValue document = world.RunJson({"delete", "--yes", "WW2 Fighters"}, 0);
    EXPECT_TRUE(document["deleted"].Bool());
    EXPECT_FALSE(world.FolderThere("QOR03"));
    EXPECT_NE(Records(world)[2].Deleted, 0);
    EXPECT_EQ(world.Run({"aircraft", "WW2 Fighters"}).ExitCode, 1);
}

TEST(CliCategoryCommands, DeleteRefusesTheFsActiveAndAFullCategoryWithTheWindowsWords) {
    CliWorld world;
    const std::string catalog = world.Catalog();
    // The FS active category is refused even with --yes.
    const ProcessResult active = world.Run({"delete", "FS Aircraft", "--yes"});
    EXPECT_EQ(active.ExitCode, 1);
    EXPECT_NE(active.Err.find("Korvane - Carefull\n\"FS Aircraft\" is the FS active category.\n"
                              "\nThis category can NOT be deleted !"),
              std::string::npos)
        << active.Err;
    // Jets still holds its aircraft, so it is refused as not empty; the catalog and QOR02 stay
    // untouched.
    const ProcessResult full = world.Run({"delete", "Jets", "--yes"});
    EXPECT_EQ(full.ExitCode, 1);
    EXPECT_NE(full.Err.find("The category Jets is not empty..."), std::string::npos);
    EXPECT_EQ(world.Catalog(), catalog);
    EXPECT_TRUE(world.FolderThere("QOR02"));
}

} // namespace
} // namespace korvane::test
