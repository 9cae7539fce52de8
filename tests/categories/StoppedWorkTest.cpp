// What start-up puts in order after a run that was stopped half-way: category folders left
// without their record, named in the note a command keeps while it creates or deletes them, and
// files left under the temporary name of a replacement.

#include "StoppedWork.h"
#include "CategoryWorld.h"
#include "FolderNote.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

std::string NoteNaming(const std::string& fsPath, const std::vector<std::string>& folders) {
    std::string text = "KORVANE FOLDERS 1\nfs\t" + fsPath + "\n";
    for (const std::string& folder : folders)
        text += "folder\t" + folder + "\n";
    return text + "end\n";
}

// The standard world has records 1 "FS Aircraft" (active), 2 to 4 in use and 5 "Old" deleted.
TEST(StoppedWork, FoldersTheNoteNamesGoOnlyWhenNoCategoryOwnsThemAndTheyHoldOnlyMarkers) {
    CategoryWorld world;
    world.Fs.WriteFile("QOR05/Old.QOR", "");            // deleted record: goes
    world.Fs.MakeDir("QOR06");                          // no record, empty: goes
    world.Fs.WriteFile("QOR07/readme.txt", "mine");     // no record, a file of the user's: kept
    world.Fs.WriteFile("QOR08/plane/aircraft.cfg", ""); // no record, a subfolder: kept
    world.Fs.WriteFile("QOR9/x.QOR", "");               // not the program's naming: untouched
    world.Fs.WriteFile("Backup/x.QOR", "");             // likewise
    world.Data.WriteFile("QOR.FLD",
                         NoteNaming(world.State.FsPath, {"QOR04", "QOR05", "QOR06", "QOR07",
                                                         "QOR08", "QOR9", "Backup", "QOR10"}));

    EXPECT_TRUE(RecoverStoppedWork(world.State));

    EXPECT_TRUE(fs::exists(world.Path("QOR04/Empty.QOR"))) << "a category in use lost its folder";
    EXPECT_FALSE(fs::exists(world.Path("QOR05")));
    EXPECT_FALSE(fs::exists(world.Path("QOR06")));
    EXPECT_EQ(world.Fs.ReadFile("QOR07/readme.txt"), "mine");
    EXPECT_TRUE(fs::exists(world.Path("QOR08/plane/aircraft.cfg")));
    EXPECT_TRUE(fs::exists(world.Path("QOR9/x.QOR")));
    EXPECT_TRUE(fs::exists(world.Path("Backup/x.QOR")));
    EXPECT_FALSE(fs::exists(world.Data.path() / "QOR.FLD"));
    ASSERT_EQ(world.Ui.Messages.size(), 1u) << world.Ui.AllPrompts();
    const std::string& told = world.Ui.Messages[0].Prompt;
    EXPECT_NE(told.find("were removed: QOR05, QOR06."), std::string::npos) << told;
    EXPECT_NE(told.find(world.State.FsPath + "QOR07"), std::string::npos) << told;
    EXPECT_NE(told.find(world.State.FsPath + "QOR08"), std::string::npos) << told;
    EXPECT_EQ(told.find("QOR04"), std::string::npos) << told;
}

TEST(StoppedWork, ANoteThatCannotBeTrustedRemovesNothing) {
    const struct {
        const char* Name;
        std::function<std::string(const CategoryWorld&)> Note;
    } cases[] = {
        {"Cut",
         [](const CategoryWorld& w) {
             const std::string whole = NoteNaming(w.State.FsPath, {"QOR06"});
             return whole.substr(0, whole.size() - 4);
         }},
        {"Garbled", [](const CategoryWorld&) { return std::string("QOR06\n"); }},
        {"OtherFs2000Folder",
         [](const CategoryWorld&) { return NoteNaming("/elsewhere/FS2000/", {"QOR06"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CategoryWorld world;
        world.Fs.MakeDir("QOR06");
        world.Data.WriteFile("QOR.FLD", c.Note(world));

        EXPECT_TRUE(RecoverStoppedWork(world.State));

        EXPECT_TRUE(fs::exists(world.Path("QOR06")));
        EXPECT_FALSE(fs::exists(world.Data.path() / "QOR.FLD"));
        EXPECT_NE(world.Ui.AllPrompts().find("nothing was removed"), std::string::npos)
            << world.Ui.AllPrompts();
    }
}

TEST(StoppedWork, WithoutANoteNothingIsToldAndAnEmptyFolderOfNoCategoryStays) {
    CategoryWorld world;
    world.Fs.MakeDir("QOR06");
    EXPECT_TRUE(RecoverStoppedWork(world.State));
    EXPECT_TRUE(fs::exists(world.Path("QOR06")));
    EXPECT_TRUE(world.Ui.Messages.empty()) << world.Ui.AllPrompts();
}

// A replacement writes the new content under a temporary name and renames it over the file; a
// run stopped in between leaves the temporary file. Only the program's own are removed.
TEST(StoppedWork, LeftOversOfTheProgramsOwnTemporaryNamesGoAndNothingElse) {
    CategoryWorld world;
    const std::string catalog = world.Data.ReadFile("QOR.DAT");
    for (const char* own : {"QOR.DAT.korvane-new", "QOR.JNL.korvane-new", "QOR.FLD.korvane-new"})
        world.Data.WriteFile(own, "half written");
    const char* others[] = {"QOR.DAT.bak", "notes.korvane-new", "QOR.DAT.korvane-new.txt",
                            "QOR.DAT.korvane-newer", "qor.ini"};
    for (const char* other : others)
        world.Data.WriteFile(other, "the user's");
    world.Fs.WriteFile("AIRCRAFT.korvane-new", "the user's");

    EXPECT_TRUE(RecoverStoppedWork(world.State));

    for (const char* own : {"QOR.DAT.korvane-new", "QOR.JNL.korvane-new", "QOR.FLD.korvane-new"})
        EXPECT_FALSE(fs::exists(world.Data.path() / own)) << own;
    for (const char* other : others)
        EXPECT_EQ(world.Data.ReadFile(other), "the user's") << other;
    EXPECT_EQ(world.Fs.ReadFile("AIRCRAFT.korvane-new"), "the user's");
    EXPECT_EQ(world.Data.ReadFile("QOR.DAT"), catalog);
    EXPECT_TRUE(world.Ui.Messages.empty()) << world.Ui.AllPrompts();
}

} // namespace
} // namespace korvane::test
