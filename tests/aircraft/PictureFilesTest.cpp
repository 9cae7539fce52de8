// The picture viewer's choice of files and of the double-clicked aircraft, without windows.

#include "PictureFiles.h"
#include "Fs2000Fixture.h"
#include "TempDir.h"
#include "Text.h"

#include <gtest/gtest.h>

namespace {

using korvane::AircraftEntry;
using korvane::IsPictureFileName;
using korvane::kSep;

// One name for IsPictureFileName and whether it must be taken as a picture.
struct NameCase {
    const char* Name;
    bool Picture;
};

class PictureNameTest : public ::testing::TestWithParam<NameCase> {};

// Streaming the name after the check makes a failing case say which name it was.
TEST_P(PictureNameTest, FollowsTheCapitalsRule) {
    EXPECT_EQ(IsPictureFileName(GetParam().Name), GetParam().Picture) << GetParam().Name;
}

// Reading the cases together, a name counts when it holds a dot followed by gif, bmp or jpg in any
// letter case, anywhere in the name: "my.gifts.txt" and a bare ".jpg" pass, while "gif" and
// "bmp_view" have no dot and fail. "jpeg" fails because the letters run j-p-e-g, not j-p-g.
INSTANTIATE_TEST_SUITE_P(Names, PictureNameTest,
                         ::testing::Values(NameCase{"view.gif", true}, NameCase{"VIEW.GIF", true},
                                           NameCase{"Panel.Bmp", true}, NameCase{"shot.jpg", true},
                                           NameCase{"SHOT.JpG", true},
                                           // The texts may stand anywhere in the name.
                                           NameCase{"paint.bmp.old", true},
                                           NameCase{"my.gifts.txt", true}, NameCase{".jpg", true},
                                           // Other spellings and formats do not count.
                                           NameCase{"photo.jpeg", false},
                                           NameCase{"photo.JPEG", false},
                                           NameCase{"shot.png", false},
                                           NameCase{"aircraft.cfg", false}, NameCase{"gif", false},
                                           NameCase{"bmp_view", false},
                                           NameCase{"view.gi f", false}, NameCase{"", false}));

// Each test gets its own temporary folder and a file system that works on the real disk, so files
// written in one test never show in another.
class PictureListTest : public ::testing::Test {
protected:
    korvane::test::TempDir Dir;
    std::unique_ptr<korvane::FileSystem> Fso = korvane::CreateDiskFileSystem();
};

// The config file, the .jpeg and the two pictures inside texture and model must all be left out,
// since only files lying directly in "a" whose names pass the rule are listed.
TEST_F(PictureListTest, ListsOnlyPictureFilesDirectlyInTheFolderInListingOrder) {
    Dir.WriteFile("a/aircraft.cfg", "[fltsim.0]\n");
    Dir.WriteFile("a/view.gif", "x");
    Dir.WriteFile("a/paint.bmp.old", "x");
    Dir.WriteFile("a/photo.jpeg", "x");
    Dir.WriteFile("a/Shot.JPG", "x");
    Dir.WriteFile("a/texture/wing.bmp", "x");
    Dir.WriteFile("a/model/skin.jpg", "x");
    const std::string folder = (Dir.path() / "a").string();

    auto listed = korvane::ListPictureFiles(*Fso, folder);
    ASSERT_TRUE(listed.ok()) << listed.error().Describe();

    // The order is the listing's, whatever it is.
    const auto names = Fso->Files(folder);
    ASSERT_TRUE(names.ok());
    std::vector<std::string> expected;
    for (const std::string& name : names.value())
        if (name == "view.gif" || name == "paint.bmp.old" || name == "Shot.JPG")
            expected.push_back(folder + kSep + name);
    // Without this guard, a listing that returned nothing would give two empty vectors, and the
    // comparison below would pass.
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(*listed, expected);

    // A trailing separator names the same folder.
    auto again = korvane::ListPictureFiles(*Fso, folder + kSep);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, expected);
}

TEST_F(PictureListTest, AFolderThatIsGoneIsAnError) {
    auto listed = korvane::ListPictureFiles(*Fso, (Dir.path() / "gone").string());
    ASSERT_FALSE(listed.ok());
    // The error carries the path it failed on, and that path must name the missing folder.
    EXPECT_NE(listed.error().Path.find("gone"), std::string::npos);
}

// A folder holding only a config file is a success with an empty list, not an error.
TEST_F(PictureListTest, AFolderWithoutPicturesGivesNone) {
    Dir.WriteFile("b/aircraft.cfg", "x");
    auto listed = korvane::ListPictureFiles(*Fso, (Dir.path() / "b").string());
    ASSERT_TRUE(listed.ok());
    EXPECT_TRUE(listed->empty());
}

// The double-clicked line leads to its aircraft through the item datum, never the line number.
class CurrentAircraftTest : public ::testing::Test {
protected:
    korvane::test::Fs2000Harness H;

    // Fills a pane the way the program does: the entry's index in PaneAircraft for that pane
    // becomes the item datum of its list line. Because the list may sort, the line number and the
    // datum can differ.
    void Add(int pane, const std::string& title, const std::string& fullPath) {
        auto& row = H.State.PaneAircraft[static_cast<std::size_t>(pane)];
        AircraftEntry entry;
        entry.Title = title;
        entry.FullPath = fullPath;
        H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].AddItem(
            title, static_cast<std::int32_t>(row.size()));
        row.push_back(entry);
    }
    // Finds a line by the text it shows, or gives -1 when no line shows that title.
    int LineOf(int pane, const std::string& title) {
        const auto& list = H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)];
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.Text(i) == title)
                return i;
        return -1;
    }
};

TEST_F(CurrentAircraftTest, FollowsTheItemDatumOfTheCurrentLine) {
    struct Aircraft {
        const char* Title;
        const char* Folder;
    };
    // Added in an order that the sorted list turns round.
    const Aircraft aircraft[] = {
        {"Zlin", "/fs/QOR02/zlin"}, {"Beaver", "/fs/QOR02/beaver"}, {"Mooney", "/fs/QOR02/mooney"}};
    for (const Aircraft& a : aircraft)
        Add(1, a.Title, a.Folder);
    auto& list = H.State.Controls.PlanesLst[1];
    ASSERT_EQ(list.Text(0), "Beaver");
    for (const Aircraft& a : aircraft) {
        list.SetListIndex(LineOf(1, a.Title));
        EXPECT_EQ(korvane::CurrentAircraftFolder(H.State, 1), std::string(a.Folder)) << a.Title;
    }
    // The other pane has no current line.
    EXPECT_FALSE(korvane::CurrentAircraftFolder(H.State, 0).has_value());
}

// A path longer than its display width still finds its folder.
TEST_F(CurrentAircraftTest, TakesTheWholePathNotTheDisplayWidth) {
    // The full path is 234 characters: "/fs/" plus 230 letters.
    const std::string deep = "/fs/" + std::string(230, 'd');
    Add(0, "Deep", deep);
    Add(0, "Near", "/fs/AIRCRAFT/near");
    // The entry's Path() is only the fixed-width cut of the folder, so a result equal to deep
    // shows the lookup used FullPath.
    ASSERT_EQ(H.State.PaneAircraft[0][0].Path(), korvane::FixedWidth(deep, korvane::kPathWidth));
    auto& list = H.State.Controls.PlanesLst[0];
    list.SetListIndex(LineOf(0, "Deep"));
    EXPECT_EQ(korvane::CurrentAircraftFolder(H.State, 0), deep);
    list.SetListIndex(LineOf(0, "Near"));
    EXPECT_EQ(korvane::CurrentAircraftFolder(H.State, 0), "/fs/AIRCRAFT/near");
}

TEST_F(CurrentAircraftTest, ADatumThatPointsAtNoAircraftGivesNothing) {
    Add(0, "Lost", "/fs/AIRCRAFT/lost");
    auto& list = H.State.Controls.PlanesLst[0];
    // Datum 7 points past the pane's only entry and -1 points before it; both must give no folder.
    // Pane 2 lies beyond the two panes used here.
    list.SetItemData(0, 7);
    list.SetListIndex(0);
    EXPECT_FALSE(korvane::CurrentAircraftFolder(H.State, 0).has_value());
    list.SetItemData(0, -1);
    EXPECT_FALSE(korvane::CurrentAircraftFolder(H.State, 0).has_value());
    EXPECT_FALSE(korvane::CurrentAircraftFolder(H.State, 2).has_value());
}

} // namespace
