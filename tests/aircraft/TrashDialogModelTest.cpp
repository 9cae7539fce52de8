#include "TrashDialogModel.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

std::vector<bool> Ticks(const TrashDialogModel& dialog) {
    std::vector<bool> ticks;
    for (int i = 0; i < dialog.TrashLst.ListCount(); ++i)
        ticks.push_back(dialog.TrashLst.Selected(i));
    return ticks;
}

TEST(TrashDialogModel, StartsInItsDesignState) {
    TrashDialogModel dialog;
    EXPECT_EQ(dialog.TrashTitle, "Aircraft Trash");
    EXPECT_EQ(dialog.Command1, "S e l e c t  A l l");
    EXPECT_FALSE(dialog.AllSelected);
    EXPECT_EQ(dialog.TrashLst.Mode(), ListModel::Selection::Ticks);
    EXPECT_EQ(dialog.TrashLst.ListCount(), 0);
}

TEST(TrashDialogModel, SelectAllTwiceTicksEveryLineThenClearsThemAll) {
    TrashDialogModel dialog;
    for (const char* title : {"Zlin Z-526", "Aero Commander", "Mooney Bravo"})
        dialog.TrashLst.AddItem(title);

    dialog.Command1Click();
    EXPECT_TRUE(dialog.AllSelected);
    EXPECT_EQ(dialog.Command1, "U n s e l e c t  A l l");
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true, true}));

    dialog.Command1Click();
    EXPECT_FALSE(dialog.AllSelected);
    EXPECT_EQ(dialog.Command1, "S e l e c t  A l l");
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, false, false}));
}

// The button does not look at the ticks set by hand: its first press ticks every line, even
// when every line is already ticked, and its second clears them all.
TEST(TrashDialogModel, SelectAllIgnoresTheTicksSetByHand) {
    TrashDialogModel dialog;
    for (const char* title : {"Aero Commander", "Mooney Bravo"})
        dialog.TrashLst.AddItem(title);
    dialog.TrashLst.SetSelected(0, true);
    dialog.TrashLst.SetSelected(1, true);

    dialog.Command1Click();
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{true, true}));
    EXPECT_EQ(dialog.Command1, "U n s e l e c t  A l l");

    dialog.TrashLst.SetSelected(1, false);
    dialog.Command1Click();
    EXPECT_EQ(Ticks(dialog), (std::vector<bool>{false, false}));
}

TEST(TrashDialogModel, SelectAllTellsAViewOnceForTheWholeList) {
    TrashDialogModel dialog;
    for (int i = 0; i < 50; ++i)
        dialog.TrashLst.AddItem("Aircraft " + std::to_string(i));
    int notices = 0;
    dialog.TrashLst.Changed = [&](ListModel::Change change) {
        EXPECT_EQ(change, ListModel::Change::Selection);
        ++notices;
    };
    dialog.Command1Click();
    EXPECT_EQ(notices, 1);
}

} // namespace
