// The alphabetical order of the lists: every case is checked as the lists sort it (two lines
// added both ways round) and as CompareNoCase tells it, since both come from one key.

#include "ListOrder.h"
#include "ListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvane {
namespace {

struct OrderCase {
    std::string A, B;
    int Sign; // of A against B: -1 A first, 0 the same but for letter case, 1 B first
};

const OrderCase kOrderCases[] = {
    {"Alpha", "mike", -1},
    {"mike", "Zulu", -1},
    {"Zulu", "alpha", 1},
    {"ALPHA", "alpha", 0},
    {"ab", "abc", -1},
    {"", "a", -1},
    {"QOR02", "qor10", -1},
    {"Eagle",
     "\xC3\x89"
     "clair",
     -1}, // Éclair sorts among the e's ...
    {"\xC3\x89"
     "clair",
     "Fox", -1},           // ... not after z
    {"e", "\xC3\xA9", -1}, // the plain letter first when only accents differ
    {"\xC3\xA9t\xC3\xA9", "Ete", 1},
    {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},
    {"\xC3\xA9", "e!", -1}, // accents count only between texts equal without them
    {"Strasse",
     "Stra\xC3\x9F"
     "e",
     -1},
    {"Stra\xC3\x9F"
     "e",
     "Strassen", -1},
    {"Aeon", "\xC3\x86ther", -1}, // Æ as ae
    // The letters of Windows-1252 beyond Latin-1, with their base letters.
    {"Saab", "\xC5\xA0koda", -1},  // Škoda among the s's ...
    {"\xC5\xA0koda", "Tatra", -1}, // ... not after z
    {"\xC5\xA1koda", "\xC5\xA0KODA", 0},
    {"Ocean", "\xC5\x92uvre", -1}, // Œuvre as oeuvre
    {"\xC5\x92uvre", "Pan", -1},
    {"Yak", "\xC5\xBDiguli", -1}, // Žiguli among the z's
    {"\xC5\xBDiguli", "Zulu", -1},
    {"Yak", "\xC5\xB8vonne", -1}, // Ÿvonne among the y's
    {"\xC5\xB8vonne", "Zulu", -1},
    {"\xC5\xB8", "\xC3\xBF", 0}, // Ÿ ÿ
    {"Lisbon",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     -1}, // Łódź among the l's
    {"\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "Madrid", -1},
    // As in a Windows list box: blanks and signs, then digits, then letters; other scripts last.
    {"\xC2\xB7 Cessna", "Boeing", -1}, // the default aircraft's middle dot
    {"_hidden", "alpha", -1},
    {"~tilde", "1st", -1},
    {"\xC2\xA9 Maker", "0 Zero", -1}, // Latin-1 signs are signs too
    {"747", "A320", -1},
    {"a b", "ab", -1},
    {"Zulu", "\xCE\xA9mega", -1},        // Ωmega
    {"Zulu", "\xD0\x98\xD0\xBB-62", -1}, // Ил-62
    {"Zulu", "\xFF stray byte", -1},
};

int SignOf(int n) {
    return (n > 0) - (n < 0);
}

std::vector<std::string> ListedAfterAdding(const std::string& first, const std::string& second) {
    ListModel list;
    list.AddItem(first);
    list.AddItem(second);
    return {list.Text(0), list.Text(1)};
}

TEST(ListOrder, TheListsSortEveryCase) {
    for (const OrderCase& c : kOrderCases) {
        const std::vector<std::string> aFirst{c.A, c.B};
        const std::vector<std::string> bFirst{c.B, c.A};
        // Lines with the same key keep the order they were added in.
        EXPECT_EQ(ListedAfterAdding(c.A, c.B), c.Sign <= 0 ? aFirst : bFirst)
            << c.A << " / " << c.B;
        EXPECT_EQ(ListedAfterAdding(c.B, c.A), c.Sign < 0 ? aFirst : bFirst) << c.A << " / " << c.B;
    }
}

TEST(ListOrder, CompareNoCaseTellsTheListsOrder) {
    for (const OrderCase& c : kOrderCases) {
        EXPECT_EQ(SignOf(CompareNoCase(c.A, c.B)), c.Sign) << c.A << " / " << c.B;
        EXPECT_EQ(SignOf(CompareNoCase(c.B, c.A)), -c.Sign) << c.B << " / " << c.A;
    }
}

// A list of many lines comes out in the order of the table's pairs taken together.
TEST(ListOrder, AWholeListSortsAsItsPairs) {
    const std::vector<std::string> sorted = {"_hidden",
                                             "\xC2\xB7 Cessna",
                                             "747",
                                             "Alpha",
                                             "eagle",
                                             "\xC3\x89"
                                             "clair",
                                             "Fox",
                                             "mike",
                                             "Saab",
                                             "\xC5\xA0koda",
                                             "Tatra",
                                             "Yak",
                                             "\xC5\xB8vonne",
                                             "\xC5\xBDiguli",
                                             "Zulu",
                                             "\xCE\xA9mega"};
    std::vector<std::string> added = sorted;
    std::reverse(added.begin(), added.end());
    std::rotate(added.begin(), added.begin() + 5, added.end());
    ListModel list;
    for (const std::string& text : added)
        list.AddItem(text);
    std::vector<std::string> listed;
    for (int i = 0; i < list.ListCount(); ++i)
        listed.push_back(list.Text(i));
    EXPECT_EQ(listed, sorted);

    std::sort(added.begin(), added.end(),
              [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    EXPECT_EQ(added, sorted);
}

// Keys are compared as numbers eight bytes at a time, where a missing byte counts as 0.
TEST(ListOrder, KeysHoldNoZeroByte) {
    for (const OrderCase& c : kOrderCases)
        for (const std::string& text : {c.A, c.B, std::string("nul\0inside", 10)})
            EXPECT_EQ(SortKey(text).find('\0'), std::string::npos) << text;
}

} // namespace
} // namespace korvane
