/*
 * Tests ListModel, a list of text lines that each carry an integer datum, have a current line and
 * a per-line selection, and report changes through callbacks. Each added line is placed in
 * case-insensitive order, and lines with equal keys stay in the order they were added. The current
 * index moves with its line when other lines are inserted ahead of it. The selection mode decides
 * whether setting the current line also selects it and raises Click. UpdateGuard holds back
 * Changed so that a batch of edits is reported once.
 */
#include "ListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using korvane::ListModel;

namespace {

// Collects every line's text in list order, so that whole orderings can be compared in one
// expectation.
std::vector<std::string> Texts(const ListModel& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts.push_back(list.Text(i));
    return texts;
}

} // namespace

TEST(ListModel, SortsWithoutRegardToCaseAndKeepsItemData) {
    ListModel list;
    list.AddItem("Zulu", 10);
    list.AddItem("Alpha", 20);
    list.AddItem("mike", 30);
    // "Zulu" was added first but ends last, and the data 20, 30, 10 show that each datum moved
    // with its text instead of staying in the slot where it was added.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Alpha", "mike", "Zulu"}));
    EXPECT_EQ(list.ItemData(0), 20);
    EXPECT_EQ(list.ItemData(1), 30);
    EXPECT_EQ(list.ItemData(2), 10);
}

TEST(ListModel, NewIndexIsThePositionOfTheLineAddedLast) {
    ListModel list;
    list.AddItem("Zulu");
    EXPECT_EQ(list.NewIndex(), 0);
    list.AddItem("Alpha");
    // "Alpha" sorts ahead of "Zulu", so the newest line lands at 0 again: NewIndex reports where
    // the line was put, not the count minus one.
    EXPECT_EQ(list.NewIndex(), 0);
    list.AddItem("Mike");
    // "Mike" falls between "Alpha" and "Zulu", so it goes to position 1.
    EXPECT_EQ(list.NewIndex(), 1);
    // Going through NewIndex lets a caller attach data to the line it just added, wherever the
    // sort placed it.
    list.SetItemData(list.NewIndex(), 7);
    EXPECT_EQ(list.ItemData(1), 7);
}

TEST(ListModel, EqualTextsKeepTheOrderTheyWereAddedIn) {
    ListModel list;
    list.AddItem("Same", 1);
    list.AddItem("same", 2);
    list.AddItem("Another", 3);
    list.AddItem("SAME", 4);
    ASSERT_EQ(list.ListCount(), 4);
    // Only "Another" sorts ahead of the others; "Same", "same" and "SAME" share one key and keep
    // their arrival order 1, 2, 4.
    EXPECT_EQ(list.ItemData(0), 3);
    EXPECT_EQ(list.ItemData(1), 1);
    EXPECT_EQ(list.ItemData(2), 2);
    EXPECT_EQ(list.ItemData(3), 4);
}

TEST(ListModel, ClearingLeavesNoCurrentLine) {
    ListModel list;
    list.AddItem("a");
    list.SetListIndex(0);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ListModel, SettingTheCurrentLineOfACategoryListSelectsItAndRaisesClick) {
    // In Single mode, setting the current line also selects it and raises Click.
    ListModel list(ListModel::Selection::Single);
    int clicks = 0;
    int seenIndex = -2;
    list.Click = [&] {
        ++clicks;
        seenIndex = list.ListIndex();
    };
    list.AddItem("b");
    list.AddItem("a");
    list.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    // By the time Click runs, the new index is already set, so the handler sees 1 and not the -2
    // it started with.
    EXPECT_EQ(seenIndex, 1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(0));
    list.SetListIndex(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(list.Selected(1));
}

TEST(ListModel, TheCurrentLineOfAnAircraftListSelectsNothing) {
    ListModel list(ListModel::Selection::Extended);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("a");
    list.AddItem("b");
    // In Extended mode, the current line and the selection are independent: no line is selected
    // and no Click is raised.
    list.SetListIndex(0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.SelectedCount(), 0);
    list.SetSelected(0, true);
    list.SetSelected(1, true);
    EXPECT_EQ(list.SelectedCount(), 2);
}

TEST(ListModel, TheCurrentLineFollowsItsLineWhenLinesAreAdded) {
    ListModel list;
    list.AddItem("m");
    list.SetListIndex(0);
    // "a" is inserted ahead of "m", so the current index shifts from 0 to 1 and still points at
    // "m".
    list.AddItem("a");
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(list.ListIndex()), "m");
}

TEST(ListModel, UpdatesInsideABatchAreToldOnce) {
    ListModel list;
    std::vector<ListModel::Change> changes;
    list.Changed = [&](ListModel::Change c) { changes.push_back(c); };
    {
        // Changed is held back until the guard is destroyed at the end of the block, so the Clear
        // and the 100 AddItem calls yield a single Lines change.
        ListModel::UpdateGuard batch(list);
        list.Clear();
        for (int i = 0; i < 100; ++i)
            list.AddItem("line " + std::to_string(i), i);
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ListModel::Change::Lines);
    // Outside a batch, a colour change is reported at once, and as Color rather than Lines.
    list.SetForeColor(255);
    EXPECT_EQ(changes.back(), ListModel::Change::Color);
    EXPECT_EQ(list.ForeColor(), 255);
}

TEST(ListModel, OutOfRangeIndexesAreRefused) {
    ListModel list;
    list.AddItem("only");
    // Index 1 is one past the only line; -1 is accepted because it means no current line.
    EXPECT_THROW(list.SetListIndex(1), std::out_of_range);
    EXPECT_THROW(list.ItemData(5), std::out_of_range);
    EXPECT_NO_THROW(list.SetListIndex(-1));
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ListModel, SortsLikeAWindowsListBox) {
    ListModel list;
    for (const char* text : {"zèbre", "Zoo", "Ecole", "\xC2\xB7 Cessna \xC2\xB7(DEFAULT)", "747",
                             "école", "_private", "Apple", "b"})
        list.AddItem(text);
    // Signs come first (underscore, middle dot), then digits, then letters without regard to case.
    // An accented letter sorts with its base letter, and the plain one wins a tie, so "Ecole"
    // comes before "école" and "zèbre" before "Zoo".
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"_private", "\xC2\xB7 Cessna \xC2\xB7(DEFAULT)", "747",
                                        "Apple", "b", "Ecole", "école", "zèbre", "Zoo"}));
}

// Lines are sorted sixteen key bytes at a time; titles that share their first 16, 32 or more
// characters (liveries of one aircraft, the same title twice) must still come out in the full
// order of their keys, equal texts in the order they were added.
TEST(ListModel, TitlesSharingTheirFirstSixteenCharactersSortByTheirWholeText) {
    struct Added {
        std::string Text;
        std::int32_t Datum;
    };
    const std::string p16 = "Boeing 737-400 K"; // 16 characters
    const std::string p32 = p16 + "LM Royal Dutch A";
    ASSERT_EQ(p16.size(), 16u);
    ASSERT_EQ(p32.size(), 32u);
    const std::vector<Added> added = {
        {p32 + "irlines Paint 2", 1},
        {p16 + "LM", 2},
        {p32 + "irlines Paint 1", 3},
        {p16, 4},
        {p32 + "irlines Paint 10", 5},
        {p16 + "lm", 6}, // equal to datum 2 without regard to case: after it
        {p32, 7},
        {p16 + "ALM", 8},
        {p32 + "irlines Paint 1", 9}, // the same text again: after datum 3
        {"Boeing 737-400 J", 10},     // differs in the 16th character
        {"Boeing 737-400 " + std::string("\xC3\x89") + "tat", 11}, // É sorts with E
        {p32 + "IRLINES PAINT 1 ", 12},
    };
    // É counts as E, so 11 leads, followed by J (10) and then the bare prefix (4). "ALM" (8) comes
    // before the equal pair "LM"/"lm" (2, 6), and then p32 (7). The texts "Paint 1" (3, 9) come
    // next, then "PAINT 1 " (12), where the blank sorts before the '0' of "Paint 10" (5), and
    // "Paint 2" (1) is last.
    const std::vector<std::int32_t> expected = {11, 10, 4, 8, 2, 6, 7, 3, 9, 12, 5, 1};

    // However the lines arrive, the order is the same.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "added last to first" : "added first to last");
        std::vector<Added> order = added;
        if (reversed)
            std::reverse(order.begin(), order.end());
        ListModel list(ListModel::Selection::Extended);
        for (const Added& a : order)
            list.AddItem(a.Text, a.Datum);
        std::vector<std::int32_t> data;
        for (int i = 0; i < list.ListCount(); ++i)
            data.push_back(list.ItemData(i));
        if (!reversed) {
            EXPECT_EQ(data, expected);
        } else {
            // Equal texts keep the order they were added in, which is now the other way round.
            std::vector<std::int32_t> swapped = expected;
            // Added in reverse, datum 6 now arrives before 2 and 9 before 3, so only these
            // equal-key pairs trade places.
            std::swap(*std::find(swapped.begin(), swapped.end(), 2),
                      *std::find(swapped.begin(), swapped.end(), 6));
            std::swap(*std::find(swapped.begin(), swapped.end(), 3),
                      *std::find(swapped.begin(), swapped.end(), 9));
            EXPECT_EQ(data, swapped);
        }
    }
}
