// transfer, trash, untrash, empty-trash and restore-all through korvane-cli: the aircraft named
// by their folders, the window's refusals and clash reports, the exit codes, and the disk.

#include "CliWorld.h"

#include "Catalog.h"
#include "FileSystem.h"
#include "Text.h"
#include "TextFileBytes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// Drives korvane-cli's transfer, trash, untrash, empty-trash and restore-all commands against a
// fresh CliWorld and checks four things: the text or JSON it prints, its exit code, the folders
// left on disk and, where it matters, the catalog bytes. In these worlds category 1 keeps its
// aircraft in AIRCRAFT, categories 2 and 3 in QOR02 and QOR03, and trashed aircraft land in
// QORTRASH. Upper and AddAircraft set up names that differ only in letter case, and namesake
// folders that force a clash. Strings flattens a JSON array of folder names so it can be compared
// with a vector. Most tests chain several runs, so each later step depends on the disk the earlier
// step left behind.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A folder with an aircraft file under a folder of the FS2000 folder.
void AddAircraft(const CliWorld& world, const std::string& where, const std::string& name,
                 const std::string& title) {
    // Both parts are converted from UTF-8 separately and joined under world.Fs, so where "QOR03"
    // and name "F16" give <Fs>/QOR03/F16.
    const fs::path folder =
        fs::path(world.Fs) / generator::PathFromUtf8(where) / generator::PathFromUtf8(name);
    // create_directories also makes the parent category folder if it is missing, and does nothing
    // if the folder already exists.
    fs::create_directories(folder);
    // The ofstream is a temporary, so the file is written and closed at the end of this statement,
    // before any command runs against it.
    std::ofstream(folder / "aircraft.cfg") << "[fltsim.0]\ntitle=" << title << "\n";
}

// Reads each element as a string in array order; an empty moved or stayed array gives an empty
// vector.
std::vector<std::string> Strings(const JsonValue& array) {
    std::vector<std::string> out;
    for (const JsonValue& value : array.Array())
        out.push_back(value.String());
    return out;
}

TEST(CliAircraftCommands, TransferMovesTheNamedFoldersInAnyLetterCase) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    const ProcessResult result =
        world.Run({"transfer", "--from", "jets", "--to", "ww2 FIGHTERS", Upper(jets[0]), jets[1]});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "2 aircraft moved from \"Jets\" to \"WW2 Fighters\".\n");
    EXPECT_EQ(result.Err, "");
    for (int i : {0, 1}) {
        EXPECT_TRUE(world.FolderThere("QOR03/" + jets[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(world.FolderThere("QOR02/" + jets[static_cast<std::size_t>(i)]));
    }
    // Only jets[0] and jets[1] were named, so the third folder of Jets must still be in QOR02;
    // this also relies on FoldersOf(2) holding at least three folders.
    EXPECT_TRUE(world.FolderThere("QOR02/" + jets[2]));

    // Into the FS active category: the folders land in AIRCRAFT.
    const JsonValue document =
        world.RunJson({"transfer", "--from", "QOR02", "--to", "FS Aircraft", jets[2]}, 0);
    // The source is named here by its folder QOR02 rather than by "Jets". Moving into the FS
    // active category puts the folder in AIRCRAFT, and the JSON reports that folder as the target.
    EXPECT_EQ(Strings(document["moved"]), std::vector<std::string>{jets[2]});
    EXPECT_TRUE(Strings(document["stayed"]).empty());
    EXPECT_EQ(document["to"]["folder"].String(), "AIRCRAFT");
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + jets[2]));
}

// A folder of the same name already in the target: that aircraft stays where it was and is
// named; the others move; nothing is merged or replaced.
TEST(CliAircraftCommands, TransferWithAClashMovesTheOthersKeepsTheClashAndExitsThree) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    // The namesake differs from jets[0] only in letter case, yet the run still treats it as a
    // clash.
    AddAircraft(world, "QOR03", Upper(jets[0]), "Namesake in the target");
    const ProcessResult result =
        world.Run({"transfer", "--from", "Jets", "--to", "WW2 Fighters", jets[0], jets[1]});
    // Exit 3 is the partly-done code: jets[1] moved while jets[0] stayed.
    EXPECT_EQ(result.ExitCode, 3) << result.Err;
    EXPECT_NE(result.Err.find("1 aircraft was not transferred; it stays where it was:"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("(folder \"" + jets[0] +
                              "\"): the category \"WW2 Fighters\" "
                              "already holds a folder named \"" +
                              Upper(jets[0]) + "\""),
              std::string::npos)
        << result.Err;
    EXPECT_TRUE(world.FolderThere("QOR02/" + jets[0]));
    // The namesake's own aircraft.cfg is still in place, so the target folder was neither merged
    // into nor replaced.
    EXPECT_TRUE(fs::exists(fs::path(world.Fs) / "QOR03" / Upper(jets[0]) / "aircraft.cfg"));
    EXPECT_TRUE(world.FolderThere("QOR03/" + jets[1]));
    EXPECT_FALSE(world.FolderThere("QOR02/" + jets[1]));

    // jets[0] never left QOR02, so naming it alone meets the same clash again; this time nothing
    // moves at all.
    const JsonValue document =
        world.RunJson({"transfer", "--from", "Jets", "--to", "WW2 Fighters", jets[0]}, 1);
    EXPECT_EQ(Strings(document["stayed"]), std::vector<std::string>{jets[0]});
    EXPECT_TRUE(Strings(document["moved"]).empty());
    ASSERT_EQ(document["messages"].Array().size(), 1u);
    EXPECT_EQ(document["messages"].Array()[0]["icon"].String(), "error");
}

TEST(CliAircraftCommands, TransferRefusesUnknownFoldersAndTheDefaultAircraft) {
    CliWorld world;
    const auto fsAircraft = world.FoldersOf(1);
    const auto before = world.SubFolders("AIRCRAFT");
    // A mixed list: fsAircraft[0] is valid, but FSFSCONV (a folder in AIRCRAFT that is not an
    // aircraft folder) and "nope" are not. The whole transfer is refused, so even the valid folder
    // stays.
    const ProcessResult unknown = world.Run(
        {"transfer", "--from", "FS Aircraft", "--to", "Jets", fsAircraft[0], "FSFSCONV", "nope"});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_NE(unknown.Err.find("\"FSFSCONV\", \"nope\" are not aircraft folders of the category "
                               "\"FS Aircraft\"; nothing was moved."),
              std::string::npos)
        << unknown.Err;
    // An unchanged listing of AIRCRAFT shows that no partial move took place before the refusal.
    EXPECT_EQ(world.SubFolders("AIRCRAFT"), before);

    const ProcessResult same =
        world.Run({"transfer", "--from", "Jets", "--to", "jets", world.FoldersOf(2)[0]});
    EXPECT_EQ(same.ExitCode, 1);
    EXPECT_NE(same.Err.find("--from and --to name the same category"), std::string::npos);

    // The default aircraft named alone is refused with exit 1 and the window's message.
    const ProcessResult defaultOnly =
        world.Run({"transfer", "--from", "FS Aircraft", "--to", "Jets", world.Info.DefaultFolder});
    EXPECT_EQ(defaultOnly.ExitCode, 1);
    EXPECT_NE(defaultOnly.Err.find("Cessna Skylane 182S is the default aircraft for Flight "
                                   "Simulator !\n\nThis aircraft must stay in the FS active "
                                   "category.\n\nCessna Skylane 182S won't be transferred..."),
              std::string::npos)
        << defaultOnly.Err;
    // With another aircraft beside it, the default aircraft stays in AIRCRAFT while fsAircraft[0]
    // moves, which gives the partly-done exit 3.
    const ProcessResult withOthers = world.Run({"transfer", "--from", "FS Aircraft", "--to", "Jets",
                                                world.Info.DefaultFolder, fsAircraft[0]});
    EXPECT_EQ(withOthers.ExitCode, 3);
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + world.Info.DefaultFolder));
    EXPECT_TRUE(world.FolderThere("QOR02/" + fsAircraft[0]));
}

TEST(CliAircraftCommands, TrashAndUntrashMoveTheNamedAircraftThroughTheTrash) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    // trash takes the category first and then its folders; the second folder is upper-cased to
    // show that case does not matter here either.
    const ProcessResult sent = world.Run({"trash", "Jets", jets[0], Upper(jets[1])});
    ASSERT_EQ(sent.ExitCode, 0) << sent.Err;
    EXPECT_EQ(sent.Out, "2 aircraft sent to the trash from \"Jets\".\n");
    EXPECT_TRUE(world.FolderThere("QORTRASH/" + jets[0]));
    EXPECT_TRUE(world.FolderThere("QORTRASH/" + jets[1]));
    EXPECT_FALSE(world.FolderThere("QOR02/" + jets[0]));

    // jets[2] was never trashed, so untrash refuses it: the folder is looked up in the trash, not
    // in any category.
    const ProcessResult unknown = world.Run({"untrash", "--to", "WW2 Fighters", jets[2]});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_NE(unknown.Err.find("is not an aircraft folder of the aircraft trash"),
              std::string::npos);

    // Restored into the category named with --to, not the one it came from.
    const JsonValue document = world.RunJson({"untrash", "--to", "WW2 Fighters", jets[1]}, 0);
    // jets[1] lands in QOR03, the --to category, while jets[0] stays behind in the trash.
    EXPECT_EQ(Strings(document["moved"]), std::vector<std::string>{jets[1]});
    EXPECT_TRUE(world.FolderThere("QOR03/" + jets[1]));
    EXPECT_TRUE(world.FolderThere("QORTRASH/" + jets[0]));
    EXPECT_FALSE(world.FolderThere("QORTRASH/" + jets[1]));
}

TEST(CliAircraftCommands, TrashRefusesTheDefaultAircraftAndUntrashAnEmptyTrash) {
    CliWorld world;
    // A fresh world has no QORTRASH folder, so the empty-trash message comes out before the folder
    // "anything" is even looked up.
    const ProcessResult untrash = world.Run({"untrash", "--to", "Jets", "anything"});
    EXPECT_EQ(untrash.ExitCode, 1);
    EXPECT_NE(untrash.Err.find("Korvane\nThe aircraft trash is empty !\n\nRestoring operation "
                               "aborted..."),
              std::string::npos)
        << untrash.Err;

    // Refusing the default aircraft creates no QORTRASH folder at all, as the last check of this
    // test shows.
    const ProcessResult trash = world.Run({"trash", "FS Aircraft", world.Info.DefaultFolder});
    EXPECT_EQ(trash.ExitCode, 1);
    EXPECT_NE(trash.Err.find("won't be send in the trash..."), std::string::npos);
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + world.Info.DefaultFolder));
    EXPECT_FALSE(world.FolderThere("QORTRASH"));
}

TEST(CliAircraftCommands, EmptyTrashAsksAndNeedsYes) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    // Fills the trash with exactly two aircraft, the count the later JSON reports as deleted.
    ASSERT_EQ(world.Run({"trash", "Jets", jets[0], jets[1]}).ExitCode, 0);

    // Without -y or --yes the confirmation text goes to stderr with exit 1, and both trashed
    // folders remain.
    const ProcessResult asked = world.Run({"empty-trash"});
    EXPECT_EQ(asked.ExitCode, 1);
    EXPECT_NE(asked.Err.find("Korvane - BE EXTREMELY CAREFUL !\nARE YOU SURE THAT YOU WANT\nTO "
                             "EMPTY THE AIRCRAFT TRASH ?"),
              std::string::npos)
        << asked.Err;
    EXPECT_EQ(world.SubFolders("QORTRASH").size(), 2u);

    // The short form -y is accepted. deleted counts the aircraft folders removed, and QORTRASH
    // itself is removed as well.
    const JsonValue document = world.RunJson({"empty-trash", "-y"}, 0);
    EXPECT_EQ(document["deleted"].Number(), 2);
    EXPECT_FALSE(world.FolderThere("QORTRASH"));

    // With the trash already gone, empty-trash exits 0 with a note instead of refusing.
    const ProcessResult again = world.Run({"empty-trash", "--yes"});
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_NE(again.Err.find("The aircraft trash has already been deleted !"), std::string::npos);
}

TEST(CliAircraftCommands, RestoreAllBringsEveryAircraftBackAndCanDeleteTheCategories) {
    CliWorld world;
    // This snapshot shows that restore-all without --delete-categories leaves the catalog byte for
    // byte unchanged.
    const std::string catalog = world.Catalog();
    const ProcessResult asked = world.Run({"restore-all"});
    EXPECT_EQ(asked.ExitCode, 1);
    EXPECT_NE(asked.Err.find("Are you sure that you want to restore the FS Aircraft folder ?"),
              std::string::npos);
    EXPECT_FALSE(world.SubFolders("QOR02").empty());

    const ProcessResult kept = world.Run({"restore-all", "--yes"});
    ASSERT_EQ(kept.ExitCode, 0) << kept.Err;
    // Every folder of categories 2 and 3 is back in AIRCRAFT, while QOR02 remains on disk, now
    // empty.
    for (int n : {2, 3})
        for (const std::string& folder : world.FoldersOf(n))
            EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + folder)) << folder;
    EXPECT_TRUE(world.SubFolders("QOR02").empty());
    EXPECT_EQ(world.Catalog(), catalog);

    // Nothing is left to move, so --delete-categories removes QOR02 and QOR03 and shrinks the
    // catalog to the single FS Aircraft record, whose padded name needs TrimRight.
    const JsonValue document = world.RunJson({"restore-all", "--delete-categories", "--yes"}, 0);
    EXPECT_TRUE(document["categories_deleted"].Bool());
    EXPECT_FALSE(world.FolderThere("QOR02"));
    EXPECT_FALSE(world.FolderThere("QOR03"));
    const auto records = DecodeCatalog(world.Catalog());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(TrimRight(records[0].Name), "FS Aircraft");
}

TEST(CliAircraftCommands, RestoreAllWithAClashNamesItKeepsTheCategoriesAndExitsThree) {
    CliWorld world;
    const auto jets = world.FoldersOf(2);
    // An AIRCRAFT folder that differs from jets[0] only in letter case blocks that aircraft's
    // return.
    AddAircraft(world, "AIRCRAFT", Upper(jets[0]), "Namesake in AIRCRAFT");
    const std::string catalog = world.Catalog();
    const JsonValue document = world.RunJson({"restore-all", "--delete-categories", "--yes"}, 3);
    // The folder that stayed, as the system spells paths.
    EXPECT_EQ(Strings(document["stayed"]),
              std::vector<std::string>{"QOR02" + std::string(1, kSep) + jets[0]});
    // A single aircraft that stays is enough to keep every category; no folder or record is
    // deleted.
    EXPECT_FALSE(document["categories_deleted"].Bool());
    bool named = false;
    // Looks for one message that names both the folder with its category and the fact that no
    // category was deleted.
    for (const JsonValue& message : document["messages"].Array())
        named = named ||
                (message["text"].String().find(jets[0] + " in \"Jets\"") != std::string::npos &&
                 message["text"].String().find("No category was deleted") != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_TRUE(world.FolderThere("QOR02/" + jets[0]));
    // Only the clashing aircraft stays; jets[1] is restored anyway.
    EXPECT_TRUE(world.FolderThere("AIRCRAFT/" + jets[1]));
    // Because no category was deleted, the catalog is identical to the snapshot taken before the
    // run.
    EXPECT_EQ(world.Catalog(), catalog);
}

} // namespace
} // namespace korvane::test
